#pragma once

#include "library/validation_issue.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

// How a skill body's length compares with the recommended limit. Reached as
// `SkillService::BodyLengthStatus`.
enum class SkillBodyLengthStatus { ok, approaching, exceeds };

// A writing habit that makes a skill harder to use. Reached as `SkillService::AntiPattern`.
struct SkillAntiPattern {
    enum class AntiPatternType { tooVerbose, windowsPath, deepNesting, timeSensitive, firstPerson };

    QUuid id = QUuid::createUuid();
    AntiPatternType type = AntiPatternType::tooVerbose;
    QString description;
    // 1-based. From `analyzeBody` it counts within the body; `validateSkill`
    // turns it into the line of the whole file.
    std::optional<int> lineNumber;
    QString suggestion;

    bool operator==(const SkillAntiPattern&) const = default;

    // "Too Verbose", "Windows Path", "Deep Reference Nesting",
    // "Time-Sensitive Content", "First Person Language".
    static QString rawValue(AntiPatternType type);
    static std::optional<AntiPatternType> typeFromRawValue(const QString& rawValue);
};

// The verdict on a whole SKILL.md.
struct SkillValidationResult {
    struct NameValidation {
        QString name;
        bool isValid = true;
        QStringList errors;

        bool operator==(const NameValidation&) const = default;
    };

    struct DescriptionValidation {
        QString description;
        bool isValid = true;
        QStringList errors;
        QStringList warnings; // advice; leaves the description valid

        bool operator==(const DescriptionValidation&) const = default;
    };

    struct BodyValidation {
        int lineCount = 1;
        SkillBodyLengthStatus status = SkillBodyLengthStatus::ok;
        QList<SkillAntiPattern> antiPatterns; // the first 10 found

        bool operator==(const BodyValidation&) const = default;
    };

    QList<ValidationIssue> issues;
    NameValidation nameValidation;
    DescriptionValidation descriptionValidation;
    BodyValidation bodyValidation;

    bool operator==(const SkillValidationResult&) const = default;

    bool hasErrors() const;
    bool hasWarnings() const;
};
