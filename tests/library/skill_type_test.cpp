/*
 * Checks that each SkillType maps to fixed display values: a pill label, an icon name, an icon
 * colour and an ending, plus the seven texts of the new-skill sheet. Both tests keep a table of
 * one row per kind and loop over it, checking each function against its row. The second test also
 * records the kinds in table order and requires allSkillTypes() to return exactly that list. So a
 * kind added without a table row fails here.
 */
#include "library/skill_type.h"

#include <gtest/gtest.h>

TEST(SkillTypeDisplayTest, PillLabelsSymbolsColoursAndEndings) {
    // One row per kind: the expected results of the four per-kind functions. The ending is empty
    // only for claudeSkill.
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
        // Tags each failure with the row's kind name, since all five rows fail at the same source
        // line.
        SCOPED_TRACE(skillTypeName(c.type).toStdString());
        EXPECT_EQ(skillTypePillLabel(c.type), c.pillLabel);
        EXPECT_EQ(skillTypeIconName(c.type), c.iconName);
        EXPECT_EQ(skillTypeIconColor(c.type), c.iconColor);
        EXPECT_EQ(skillTypeEnding(c.type), c.ending);
    }
}

TEST(SkillTypeDisplayTest, TheNewSkillSheetsWordsPerKind) {
    struct Case {
        SkillType type;
        SkillTypeTexts texts;
    };
    const Case cases[] = {
        {SkillType::claudeSkill,
         {"Skill Name", "processing-pdfs",
          "Use lowercase letters, numbers, and hyphens. Gerund naming recommended (e.g., "
          "processing-pdfs)",
          "Create Skill", "~/.claude/skills/", "Skill Already Exists", "Failed to Create Skill"}},
        {SkillType::cursorRule,
         {"Rule Name", "typescript-rules", "Name for your .mdc rule file", "Create Rule",
          ".cursor/rules/", "Rule Already Exists", "Failed to Create Rule"}},
        {SkillType::windsurfRule,
         {"Rule Name", "coding-standards", "Name for your Windsurf file", "Create Rule",
          ".windsurf/rules/", "File Already Exists", "Failed to Create Rule"}},
        {SkillType::windsurfWorkflow,
         {"Workflow Name", "deploy-workflow", "Name for your Windsurf file", "Create Workflow",
          ".windsurf/workflows/", "File Already Exists", "Failed to Create Workflow"}},
        {SkillType::copilotInstruction,
         {"Instruction Name", "api-endpoints", "Name should reflect the paths it applies to",
          "Create Instruction", ".github/instructions/", "Instruction Already Exists",
          "Failed to Create Instruction"}},
    };
    // Collects the kinds in table order for the whole-list comparison after the loop.
    QList<SkillType> order;
    for (const Case& c : cases) {
        SCOPED_TRACE(skillTypeName(c.type).toStdString());
        order.append(c.type);
        const SkillTypeTexts texts = skillTypeTexts(c.type);
        EXPECT_EQ(texts.nameLabel, c.texts.nameLabel);
        EXPECT_EQ(texts.namePlaceholder, c.texts.namePlaceholder);
        EXPECT_EQ(texts.nameHint, c.texts.nameHint);
        EXPECT_EQ(texts.createTitle, c.texts.createTitle);
        EXPECT_EQ(texts.footerLocation, c.texts.footerLocation);
        EXPECT_EQ(texts.existsTitle, c.texts.existsTitle);
        EXPECT_EQ(texts.failureTitle, c.texts.failureTitle);
    }
    // QList equality checks both order and members, so allSkillTypes() must list the kinds in this
    // table's order: claudeSkill, cursorRule, windsurfRule, windsurfWorkflow, then
    // copilotInstruction.
    EXPECT_EQ(allSkillTypes(), order);
    // skillTypeCount must equal the list's length, which is 5 for these rows.
    EXPECT_EQ(allSkillTypes().size(), skillTypeCount);
}
