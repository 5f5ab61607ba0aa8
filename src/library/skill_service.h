#pragma once

#include "library/skill_validation_result.h"

#include <QString>
#include <QStringView>

// The rules a skill's name, description and body must or should follow.
namespace SkillService {

using BodyLengthStatus = SkillBodyLengthStatus;
using AntiPattern = SkillAntiPattern;

inline constexpr int maxNameLength = 64;
inline constexpr int maxDescriptionLength = 1024;
inline constexpr int approachingBodyLines = 400;
inline constexpr int maxBodyLines = 500;
inline constexpr int maxAntiPatterns = 10;

SkillValidationResult::NameValidation validateName(const QString& name);
SkillValidationResult::DescriptionValidation validateDescription(const QString& description);
// Line numbers of the anti-patterns count within `body`.
SkillValidationResult::BodyValidation analyzeBody(QStringView body);

// "my-cool-skill" -> "My Cool Skill".
QString displayName(const QString& name);
// Free text -> a valid-looking skill name; "new-skill" when nothing is left.
QString sanitizeName(const QString& text);

} // namespace SkillService

// Checks a whole SKILL.md: frontmatter, name, description, body and secrets.
// Every line number counts in the whole file, frontmatter included.
SkillValidationResult validateSkill(const QString& content);
