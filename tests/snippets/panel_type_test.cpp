/*
 * Checks which snippets panel each FileKind opens, walking a table that has one row per kind in
 * the enum's order. The panel falls back to claude when no file is open. A skill file found from
 * its path gets the skill panel.
 */
#include "snippets/panel_type.h"

#include <gtest/gtest.h>

TEST(PanelType, FollowsTheOpenFilesAssistant) {
    using K = FileKind;
    using P = PanelType;
    // One entry per FileKind, listed in the enum's declared order.
    const QList<std::pair<FileKind, PanelType>> table{
        {K::folder, P::claude},
        {K::memoryFile, P::claude},
        {K::settings, P::claude},
        {K::slashCommand, P::claude},
        {K::skill, P::skill},
        {K::agent, P::claude},
        {K::mcpConfig, P::claude},
        {K::codexAgents, P::codex},
        {K::geminiMemory, P::gemini},
        {K::cursorRules, P::cursor},
        {K::cursorRule, P::cursor},
        {K::copilotInstructions, P::copilot},
        {K::copilotInstruction, P::copilot},
        {K::windsurfRules, P::windsurf},
        {K::windsurfRule, P::windsurf},
        {K::windsurfWorkflow, P::windsurf},
        {K::aiderConfig, P::aider},
        {K::aiderConventions, P::aider},
        {K::markdown, P::claude},
        {K::json, P::claude},
        {K::yaml, P::claude},
        {K::file, P::claude},
    };
    // The size check makes a newly added FileKind fail this test until it has a row in the table.
    ASSERT_EQ(table.size(), fileKindCount);
    for (int i = 0; i < table.size(); ++i) {
        // Each kind's integer value must equal its row index, which ties the table's order to the
        // enum.
        EXPECT_EQ(int(table[i].first), i);
        EXPECT_EQ(panelType(table[i].first), table[i].second) << i;
    }
    // With no file item, the panel falls back to claude.
    EXPECT_EQ(panelType(std::optional<FileItem>()), PanelType::claude);
    // A SKILL.md inside a skills folder is recognised from its path alone.
    EXPECT_EQ(panelType(FileItem::make(QStringLiteral("/p/.claude/skills/a/SKILL.md"))),
              PanelType::skill);
}
