#!/bin/bash
# Main processing script
# Usage: ./main.sh input_file output_file

set -e

INPUT="$1"
OUTPUT="$2"

if [ -z "$INPUT" ] || [ -z "$OUTPUT" ]; then
    echo "Usage: ./main.sh input_file output_file"
    exit 1
fi

echo "Processing $INPUT -> $OUTPUT"
# Add your processing logic here