#pragma once

#include "library/validation_issue.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the instruction-file validator found, with the data behind its issues.
struct ValidationResult {
    // `long` is a keyword, hence the trailing underscore.
    enum class FileLength { ok, long_, veryLong };

    struct SensitivePattern {
        QString pattern; // the matching rule's label, never the matched text
        int lineNumber = 0;
        QString context; // the line's first 50 characters, untrimmed

        bool operator==(const SensitivePattern&) const = default;
    };

    QList<ValidationIssue> issues;
    FileLength fileLength = FileLength::ok;
    QStringList missingSections;
    QList<SensitivePattern> detectedSensitivePatterns;

    bool operator==(const ValidationResult&) const = default;
};
