#include "library/skill_template.h"

namespace {

const SkillTemplate& simpleTemplate() {
    static const SkillTemplate value{QStringLiteral("simple"),
                                     QStringLiteral("Simple Skill"),
                                     QStringLiteral("Basic skill with minimal instructions"),
                                     QStringLiteral("doc.text"),
                                     SkillTemplate::SkillCategory::simple,
                                     QStringLiteral(R"md(# {SKILL_NAME}

## Overview

Brief description of what this skill does.

## Instructions

1. First, understand the user's request
2. Apply the appropriate approach
3. Verify the results

## Examples

**Example request:** "Help me with..."
**Response approach:** Analyze, then...)md"),
                                     {},
                                     true};
    return value;
}

SkillTemplate scriptsTemplate() {
    return {QStringLiteral("scripts"),
            QStringLiteral("Skill with Scripts"),
            QStringLiteral("Includes supporting shell/Python scripts"),
            QStringLiteral("terminal"),
            SkillTemplate::SkillCategory::withScripts,
            QStringLiteral(R"md(# {SKILL_NAME}

## Overview

This skill uses helper scripts for reliable operations.

## Quick Start

Run the main script:
```bash
./scripts/main.sh input_file output_file
```

## Available Scripts

- `scripts/main.sh` - Main processing script
- `scripts/validate.sh` - Validates input before processing

## Workflow

1. Validate input: `./scripts/validate.sh input_file`
2. Process: `./scripts/main.sh input_file output_file`
3. Verify output)md"),
            {{QStringLiteral("scripts/main.sh"), QStringLiteral(R"md(#!/bin/bash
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
# Add your processing logic here)md"),
              QStringLiteral("Main processing script")},
             {QStringLiteral("scripts/validate.sh"), QStringLiteral(R"md(#!/bin/bash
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

echo "Validation passed: $INPUT")md"),
              QStringLiteral("Input validation script")}},
            false};
}

SkillTemplate referenceTemplate() {
    return {QStringLiteral("reference"),
            QStringLiteral("Skill with References"),
            QStringLiteral("Uses progressive disclosure with file references"),
            QStringLiteral("doc.on.doc"),
            SkillTemplate::SkillCategory::withReferences,
            QStringLiteral(R"md(# {SKILL_NAME}

## Overview

This skill uses progressive disclosure: the essentials are here, and detailed instructions live in separate files.

## Quick Start

1. Identify what the request needs
2. Apply the core approach for common cases
3. Open the matching guide below for anything more involved

## Detailed Guides

**Advanced Features**: See [ADVANCED.md](ADVANCED.md) for complex scenarios
**API Reference**: See [REFERENCE.md](REFERENCE.md) for detailed specifications
**Examples**: See [EXAMPLES.md](EXAMPLES.md) for common patterns

## When to Use Each Guide

- **ADVANCED.md** - Multi-step tasks and recovering from errors
- **REFERENCE.md** - Configuration options and function details
- **EXAMPLES.md** - Sample inputs with their expected results)md"),
            {{QStringLiteral("ADVANCED.md"), QStringLiteral(R"md(# Advanced Features

## Complex Scenarios

### Scenario 1: Multi-step Processing

For tasks that need several passes:
1. Split the task into independent stages
2. Run each stage and check its output
3. Combine the stage results into the final output

### Scenario 2: Error Recovery

When a step fails:
1. Record the error and the input that caused it
2. Retry with corrected input or a fallback approach
3. Report anything that could not be recovered)md"),
              QStringLiteral("Advanced usage guide")},
             {QStringLiteral("REFERENCE.md"), QStringLiteral(R"md(# Reference Documentation

## Configuration Options

| Option | Type | Default | Description |
|--------|------|---------|-------------|
| verbose | bool | false | Enable detailed logging |
| timeout | int | 30 | Operation timeout in seconds |

## API Details

### Function: process(input)

Processes the input and returns the result.

**Parameters:**
- `input`: The data to process

**Returns:**
- The processed result)md"),
              QStringLiteral("API reference documentation")},
             {QStringLiteral("EXAMPLES.md"), QStringLiteral(R"md(# Examples

## Basic Example

**Input:** A single text file
**Process:** Apply the standard workflow
**Output:** A cleaned and formatted file

## Advanced Example

**Input:** A folder of mixed files
**Process:** Run the multi-step workflow with validation
**Output:** A summary report and the processed files)md"),
              QStringLiteral("Usage examples")}},
            false};
}

const SkillTemplate& workflowTemplate() {
    static const SkillTemplate value{QStringLiteral("workflow"),
                                     QStringLiteral("Workflow Skill"),
                                     QStringLiteral("Multi-step workflow with progress tracking"),
                                     QStringLiteral("checklist"),
                                     SkillTemplate::SkillCategory::workflow,
                                     QStringLiteral(R"md(# {SKILL_NAME}

## Overview

This skill works through a task in five tracked steps, from analysis to a finished result.

## Workflow

Copy this checklist and track your progress:

```
Progress:
- [ ] Step 1: Analyze input
- [ ] Step 2: Plan approach
- [ ] Step 3: Execute plan
- [ ] Step 4: Validate results
- [ ] Step 5: Finalize output
```

## Step 1: Analyze Input

Start by understanding the material:
- Read the input completely
- Identify the requirements and constraints
- Note anything unclear or missing

## Step 2: Plan Approach

Decide how to reach the result:
- Break the work into small, ordered tasks
- Choose the tools and methods for each task
- Identify risks and how to handle them

## Step 3: Execute Plan

Carry out the tasks in order:
- Complete one task at a time
- Check each result before moving on
- Record any deviation from the plan

## Step 4: Validate Results

Confirm the result meets the requirements:
- Compare the output against each requirement
- Test edge cases and error conditions
- Review the output for consistency

**If validation fails:** Return to Step 2 and adjust approach.

## Step 5: Finalize Output

Prepare the result for delivery:
- Clean up temporary files and notes
- Summarize what was done and why
- Present the final output clearly)md"),
                                     {},
                                     true};
    return value;
}

const SkillTemplate& codeReviewTemplate() {
    static const SkillTemplate value{QStringLiteral("code-review"),
                                     QStringLiteral("Code Review Skill"),
                                     QStringLiteral("Domain-specific skill for reviewing code"),
                                     QStringLiteral("doc.badge.gearshape"),
                                     SkillTemplate::SkillCategory::workflow,
                                     QStringLiteral(R"md(# {SKILL_NAME}

## Overview

This skill reviews code changes for correctness, safety and clarity.

## Review Checklist

```
Code Review Progress:
- [ ] Correctness: Does the code do what it claims?
- [ ] Tests: Are the changes covered by tests?
- [ ] Security: Are inputs validated and credentials kept out of the code?
- [ ] Performance: Are there obvious inefficiencies?
- [ ] Readability: Is the code easy to follow?
- [ ] Consistency: Does it match the project's conventions?
```

## Review Process

### 1. Understand the Context

- What problem does this change solve?
- Which parts of the system does it touch?
- Are there related issues or earlier discussions?

### 2. Check Correctness

- Does the logic handle every expected input?
- Are edge cases and error paths handled?
- Could the change break existing behavior?

### 3. Evaluate Tests

- Do tests cover the new behavior?
- Do they check failure cases as well as success?
- Are the tests readable and deterministic?

### 4. Security Review

- Is all external input validated?
- Are credentials and tokens kept out of the code?
- Are permissions as narrow as possible?

### 5. Performance Check

- Is there unnecessary work inside loops?
- Could large inputs cause slowdowns?
- Are expensive resources released promptly?

### 6. Provide Feedback

Format feedback as:
- **Must Fix** - Bugs, security holes and broken behavior
- **Should Fix** - Problems that will cause trouble later
- **Consider** - Optional improvements and alternatives
- **Praise** - What the change does well)md"),
                                     {},
                                     false};
    return value;
}

SkillTemplate dataProcessingTemplate() {
    return {QStringLiteral("data-processing"),
            QStringLiteral("Data Processing Skill"),
            QStringLiteral("Skill for analyzing and transforming data"),
            QStringLiteral("chart.bar.doc.horizontal"),
            SkillTemplate::SkillCategory::withScripts,
            QStringLiteral(R"md(# {SKILL_NAME}

## Overview

This skill analyzes and transforms tabular data with Python and pandas.

## Supported Formats

- CSV and TSV files
- JSON files
- Plain text files

## Quick Start

```python
import pandas as pd

df = pd.read_csv("data.csv")
print(df.describe())
```

## Common Operations

### Data Exploration

```python
df.head()  # First rows
df.info()  # Column types and missing values
df["category"].value_counts()  # Frequency of each value
```

### Data Cleaning

```python
df = df.dropna()  # Drop rows with missing values
df = df.drop_duplicates()  # Remove duplicate rows
df["name"] = df["name"].str.strip()  # Trim whitespace
```

### Data Transformation

```python
filtered = df[df["value"] > 100]  # Filter rows
grouped = df.groupby("category")["value"].sum()  # Aggregate by group
ordered = df.sort_values("date", ascending=False)  # Sort by a column
```

## Output Formats

- Save as CSV: `df.to_csv("output.csv", index=False)`
- Save as JSON: `df.to_json("output.json", orient="records")`
- Print a Markdown summary: `print(df.describe().to_markdown())`)md"),
            {{QStringLiteral("scripts/analyze.py"), QStringLiteral(R"md(#!/usr/bin/env python3
"""Data analysis script.

Usage: python analyze.py input.csv
"""

import sys

import pandas as pd


def main():
    if len(sys.argv) < 2:
        print("Usage: python analyze.py input.csv")
        sys.exit(1)

    df = pd.read_csv(sys.argv[1])
    print("Rows:", len(df))
    print("Columns:", list(df.columns))
    print()
    print("Summary Statistics:")
    print(df.describe())


if __name__ == "__main__":
    main())md"),
              QStringLiteral("Data analysis script")}},
            false};
}

} // namespace

const QList<SkillTemplate>& SkillTemplate::templates() {
    static const QList<SkillTemplate> list{simpleTemplate(),     scriptsTemplate(),
                                           referenceTemplate(),  workflowTemplate(),
                                           codeReviewTemplate(), dataProcessingTemplate()};
    return list;
}

const SkillTemplate& SkillTemplate::simple() {
    return simpleTemplate();
}

const QList<SkillTemplate::SkillCategory>& SkillTemplate::allCategories() {
    static const QList<SkillCategory> categories{SkillCategory::simple, SkillCategory::withScripts,
                                                 SkillCategory::withReferences,
                                                 SkillCategory::workflow};
    return categories;
}

QString SkillTemplate::categoryName(SkillCategory category) {
    switch (category) {
    case SkillCategory::simple:
        return QStringLiteral("Simple");
    case SkillCategory::withScripts:
        return QStringLiteral("With Scripts");
    case SkillCategory::withReferences:
        return QStringLiteral("With References");
    case SkillCategory::workflow:
        return QStringLiteral("Workflow");
    }
    return {};
}
