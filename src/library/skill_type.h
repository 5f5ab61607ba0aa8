#pragma once

#include "platform/case_table.h"
#include "platform/named_color.h"

#include <QList>
#include <QString>

#include <optional>

// The five kinds of library item, with where each lives in a project. Each is
// one row of the table in skill_type.cpp.
enum class SkillType {
    claudeSkill,
    cursorRule,
    windsurfRule,
    windsurfWorkflow,
    copilotInstruction
};

inline constexpr int skillTypeCount = caseCount<SkillType>();

const QList<SkillType>& allSkillTypes();
// The display text and identity: "Claude Skill", "Cursor Rule", "Windsurf Rule",
// "Windsurf Workflow", "Copilot Path Instruction".
QString skillTypeName(SkillType type);
std::optional<SkillType> skillTypeFromName(const QString& name);
// The kind's folder relative to a project (".claude/skills", ".cursor/rules", ...).
QString skillTypeFolder(SkillType type);
// The ending a rule's name carries: "" for a skill, ".mdc", ".md", ".md", ".instructions.md".
QString skillTypeEnding(SkillType type);
// The file of a rule named `name` ("SKILL.md" for a skill, name + ".mdc", ...).
QString skillTypeFileName(SkillType type, const QString& name);
// The project-relative path of a rule named `name`.
QString skillTypeRelativePath(SkillType type, const QString& name);

// How a kind is shown. Its label and tooltip are skillTypeName, its group title
// skillTypeFolder, and the ending its titles drop skillTypeEnding.
// The short label of its filter pill: "Claude", "Cursor", "Windsurf", "Workflow", "Copilot".
QString skillTypePillLabel(SkillType type);
// The symbol name of its icon ("star.fill", ...).
QString skillTypeIconName(SkillType type);
// Skills and workflows share purple.
NamedColor skillTypeIconColor(SkillType type);

// The words of the new skill sheet that change with the kind being created.
struct SkillTypeTexts {
    QString nameLabel;
    QString namePlaceholder;
    QString nameHint;
    QString createTitle;
    QString footerLocation;
    QString existsTitle;
    QString failureTitle;
};
SkillTypeTexts skillTypeTexts(SkillType type);

inline size_t qHash(SkillType type, size_t seed = 0) {
    return ::qHash(int(type), seed);
}
