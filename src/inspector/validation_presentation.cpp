/*
 * Maps the validator's outcomes to the icons, texts and colours of the validation card. It also
 * turns a character count into the fill and colour of the size bar.
 */
#include "inspector/validation_presentation.h"

#include <algorithm>

SeverityLook severityLook(ValidationIssue::Severity severity) {
    switch (severity) {
    case ValidationIssue::Severity::warning:
        return {QStringLiteral("exclamationmark.triangle.fill"), NamedColor::orange};
    case ValidationIssue::Severity::info:
        return {QStringLiteral("info.circle.fill"), NamedColor::blue};
    case ValidationIssue::Severity::error:
        return {QStringLiteral("xmark.circle.fill"), NamedColor::red};
    }
    // Reached only for a value outside the enumerators, which then shows as info.
    return {QStringLiteral("info.circle.fill"), NamedColor::blue};
}

FileLengthLook fileLengthLook(ValidationResult::FileLength length) {
    switch (length) {
    case ValidationResult::FileLength::ok:
        return {QStringLiteral("Good length"), NamedColor::green};
    case ValidationResult::FileLength::long_:
        return {QStringLiteral("File is getting long"), NamedColor::orange};
    case ValidationResult::FileLength::veryLong:
        return {QStringLiteral("File is very long - consider splitting"), NamedColor::red};
    }
    // Likewise, a value outside the enumerators shows as a good length.
    return {QStringLiteral("Good length"), NamedColor::green};
}

double fileSizeRatio(qsizetype characters) {
    // Example: 4000 characters give 0.4, green; 9000 give 0.9, red; 25000 are clamped to 1.
    return std::min(1.0, double(characters) / 10000.0);
}

NamedColor fileSizeBarColor(double ratio) {
    // Both tests are strict, so exactly 0.8 is orange and exactly 0.5 is green.
    if (ratio > 0.8)
        return NamedColor::red;
    if (ratio > 0.5)
        return NamedColor::orange;
    return NamedColor::green;
}
