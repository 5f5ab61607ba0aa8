#pragma once

#include "library/skill_validation_result.h"
#include "platform/named_color.h"

#include <QString>
#include <QStringList>

#include <optional>

// What the skill inspector shows beside the validator's verdict.

// The names of the other entries of the skill's folder (files and folders, not
// hidden ones, not `fileName` itself), sorted by code point. Empty when the
// folder cannot be listed.
QStringList skillSupportingFiles(const QString& folder, const QString& fileName);
// The symbol for a supporting file, by its extension in any case.
QString supportingFileIcon(const QString& name);

// The statistic's status, coloured as StatBadge colours it.
enum class SkillStatStatus { ok, warning, error };
NamedColor skillStatColor(SkillStatStatus status);

struct SkillStat {
    QString label;
    QString value;
    std::optional<QString> limit;
    QString icon;
    SkillStatStatus status = SkillStatStatus::ok;

    bool operator==(const SkillStat&) const = default;
};
// "Lines" of the body against 500 and "Tokens" ("~" and the body's characters / 4).
QList<SkillStat> skillStats(const SkillValidationResult& validation, const QString& body);

// The text an "Allowed Tools" value shows: a list's items joined with ", ",
// otherwise the value as the frontmatter holds it. None when the frontmatter has
// no such key.
std::optional<QString> allowedToolsText(const QString& content);

// The summary line under the validation card.
struct SkillVerdict {
    QString text;
    QString icon;
    NamedColor color;

    bool operator==(const SkillVerdict&) const = default;
};
SkillVerdict skillVerdict(const SkillValidationResult& validation);
