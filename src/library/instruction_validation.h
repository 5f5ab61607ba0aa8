#pragma once

#include "library/validation_result.h"

#include <QStringList>
#include <QStringView>

class LineIndex;

// Checks an instruction file (CLAUDE.md, AGENTS.md, a rule file, ...) for its
// length, the recommended sections and lines that look like secrets. Pure
// functions of the text; the inspector calls them on every edit.

// "Project Overview", "Standards", "Commands", "Testing".
const QStringList& recommendedSections();

ValidationResult validateInstructionFile(QStringView content);

// The recommended sections whose name occurs nowhere in the text (case is ignored).
QStringList missingRecommendedSections(QStringView content);

// Lines that look like keys, tokens, passwords or private keys, ordered by rule
// and then by line. Headings, comments, indented code and fence lines are skipped.
QList<ValidationResult::SensitivePattern> detectSensitivePatterns(QStringView content);
// The same over lines already indexed; `lines` must index `content`.
QList<ValidationResult::SensitivePattern> detectSensitivePatterns(QStringView content,
                                                                  const LineIndex& lines);
