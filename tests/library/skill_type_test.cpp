#include "library/skill_type.h"

#include <gtest/gtest.h>

TEST(SkillTypeDisplayTest, PillLabelsSymbolsColoursAndEndings) {
    struct Case {
        SkillType type;
        QString pillLabel;
        QString iconName;
        NamedColor iconColor;
        QString ending;
    };
    const Case cases[] = {
        {SkillType::claudeSkill, "Claude", "star.fill", NamedColor::purple, ""},
        {SkillType::cursorRule, "Cursor", "cursorarrow.rays", NamedColor::teal, ".mdc"},
        {SkillType::windsurfRule, "Windsurf", "wind", NamedColor::cyan, ".md"},
        {SkillType::windsurfWorkflow, "Workflow", "arrow.triangle.branch", NamedColor::purple,
         ".md"},
        {SkillType::copilotInstruction, "Copilot", "airplane", NamedColor::orange,
         ".instructions.md"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(skillTypeName(c.type).toStdString());
        EXPECT_EQ(skillTypePillLabel(c.type), c.pillLabel);
        EXPECT_EQ(skillTypeIconName(c.type), c.iconName);
        EXPECT_EQ(skillTypeIconColor(c.type), c.iconColor);
        EXPECT_EQ(skillTypeEnding(c.type), c.ending);
    }
}
