#pragma once

#include "library/validation_issue.h"
#include "library/validation_result.h"
#include "platform/named_color.h"

#include <QString>

// How the validation card shows the validator's verdict.

struct SeverityLook {
    QString icon;
    NamedColor color;
};
// warning: orange triangle; info: blue circle; error: red cross.
SeverityLook severityLook(ValidationIssue::Severity severity);

struct FileLengthLook {
    QString text;
    NamedColor color;
};
// "Good length", "File is getting long", "File is very long - consider splitting".
FileLengthLook fileLengthLook(ValidationResult::FileLength length);

// The size bar: the share of 10000 characters (at most 1) and its colour, red
// past 0.8, orange past 0.5, green below.
double fileSizeRatio(qsizetype characters);
NamedColor fileSizeBarColor(double ratio);
