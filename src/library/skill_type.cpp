#include "library/skill_type.h"

#include "library/skill_library_support.h"

const QList<SkillType>& allSkillTypes() {
    static const QList<SkillType> types{SkillType::claudeSkill, SkillType::cursorRule,
                                        SkillType::windsurfRule, SkillType::windsurfWorkflow,
                                        SkillType::copilotInstruction};
    return types;
}

QString skillTypeName(SkillType type) {
    switch (type) {
    case SkillType::claudeSkill:
        return QStringLiteral("Claude Skill");
    case SkillType::cursorRule:
        return QStringLiteral("Cursor Rule");
    case SkillType::windsurfRule:
        return QStringLiteral("Windsurf Rule");
    case SkillType::windsurfWorkflow:
        return QStringLiteral("Windsurf Workflow");
    case SkillType::copilotInstruction:
        return QStringLiteral("Copilot Path Instruction");
    }
    return {};
}

std::optional<SkillType> skillTypeFromName(const QString& name) {
    for (SkillType type : allSkillTypes()) {
        if (skillTypeName(type) == name)
            return type;
    }
    return std::nullopt;
}

QString skillTypeFolder(SkillType type) {
    switch (type) {
    case SkillType::claudeSkill:
        return QStringLiteral(".claude/skills");
    case SkillType::cursorRule:
        return QStringLiteral(".cursor/rules");
    case SkillType::windsurfRule:
        return QStringLiteral(".windsurf/rules");
    case SkillType::windsurfWorkflow:
        return QStringLiteral(".windsurf/workflows");
    case SkillType::copilotInstruction:
        return QStringLiteral(".github/instructions");
    }
    return {};
}

QString skillTypeEnding(SkillType type) {
    switch (type) {
    case SkillType::claudeSkill:
        return {};
    case SkillType::cursorRule:
        return QStringLiteral(".mdc");
    case SkillType::windsurfRule:
    case SkillType::windsurfWorkflow:
        return QStringLiteral(".md");
    case SkillType::copilotInstruction:
        return QStringLiteral(".instructions.md");
    }
    return {};
}

QString skillTypeFileName(SkillType type, const QString& name) {
    switch (type) {
    case SkillType::claudeSkill:
        return skilllibrary::skillFileName;
    case SkillType::cursorRule:
        return name + QStringLiteral(".mdc");
    case SkillType::windsurfRule:
    case SkillType::windsurfWorkflow:
        return name + QStringLiteral(".md");
    case SkillType::copilotInstruction:
        return name + QStringLiteral(".instructions.md");
    }
    return {};
}

QString skillTypeRelativePath(SkillType type, const QString& name) {
    if (type == SkillType::claudeSkill)
        return skillTypeFolder(type) + u'/' + name + u'/' + skilllibrary::skillFileName;
    return skillTypeFolder(type) + u'/' + skillTypeFileName(type, name);
}

QString skillTypePillLabel(SkillType type) {
    switch (type) {
    case SkillType::claudeSkill:
        return QStringLiteral("Claude");
    case SkillType::cursorRule:
        return QStringLiteral("Cursor");
    case SkillType::windsurfRule:
        return QStringLiteral("Windsurf");
    case SkillType::windsurfWorkflow:
        return QStringLiteral("Workflow");
    case SkillType::copilotInstruction:
        return QStringLiteral("Copilot");
    }
    return {};
}

QString skillTypeIconName(SkillType type) {
    switch (type) {
    case SkillType::claudeSkill:
        return QStringLiteral("star.fill");
    case SkillType::cursorRule:
        return QStringLiteral("cursorarrow.rays");
    case SkillType::windsurfRule:
        return QStringLiteral("wind");
    case SkillType::windsurfWorkflow:
        return QStringLiteral("arrow.triangle.branch");
    case SkillType::copilotInstruction:
        return QStringLiteral("airplane");
    }
    return {};
}

NamedColor skillTypeIconColor(SkillType type) {
    switch (type) {
    case SkillType::claudeSkill:
    case SkillType::windsurfWorkflow:
        return NamedColor::purple;
    case SkillType::cursorRule:
        return NamedColor::teal;
    case SkillType::windsurfRule:
        return NamedColor::cyan;
    case SkillType::copilotInstruction:
        return NamedColor::orange;
    }
    return NamedColor::secondary;
}
