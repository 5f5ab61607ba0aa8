#!/usr/bin/env python3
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
    main()