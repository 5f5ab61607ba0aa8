#!/bin/bash
# Input validation script
# Usage: ./validate.sh input_file

set -e

INPUT="$1"

if [ -z "$INPUT" ]; then
    echo "Usage: ./validate.sh input_file"
    exit 1
fi

if [ ! -f "$INPUT" ]; then
    echo "Error: File not found: $INPUT"
    exit 1
fi

echo "Validation passed: $INPUT"