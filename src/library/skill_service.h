#pragma once

#include "library/skill_validation_result.h"

#include <QString>
#include <QStringView>

// The rules a skill's name, description and body must or should follow.
class SkillService {
public:
    using BodyLengthStatus = SkillBodyLengthStatus;
    using AntiPattern = SkillAntiPattern;

    SkillService() = delete;

    static constexpr int maxNameLength = 64;
    static constexpr int maxDescriptionLength = 1024;
    static constexpr int approachingBodyLines = 400;
    static constexpr int maxBodyLines = 500;
    static constexpr int maxAntiPatterns = 10;

    static SkillValidationResult::NameValidation validateName(const QString& name);
    static SkillValidationResult::DescriptionValidation
    validateDescription(const QString& description);
    // Line numbers of the anti-patterns count within `body`.
    static SkillValidationResult::BodyValidation analyzeBody(QStringView body);

    // "my-cool-skill" -> "My Cool Skill".
    static QString displayName(const QString& name);
    // Free text -> a valid-looking skill name; "new-skill" when nothing is left.
    static QString sanitizeName(const QString& text);
};

// Checks a whole SKILL.md: frontmatter, name, description, body and secrets.
// Every line number counts in the whole file, frontmatter included.
SkillValidationResult validateSkill(const QString& content);
