#include "inspector/inspector_block.h"

#include <gtest/gtest.h>

namespace {

using K = InspectorBlock::Kind;

QList<K> kinds(const QList<InspectorBlock>& blocks) {
    QList<K> result;
    for (const InspectorBlock& block : blocks)
        result.append(block.kind);
    return result;
}

TEST(InspectorBlocks, EveryKindStartsWithFileInfoThenItsOwnContent) {
    const QList<std::pair<FileKind, QList<K>>> table{
        {FileKind::folder, {K::fileInfo}},
        {FileKind::memoryFile, {K::fileInfo, K::memory, K::validation}},
        {FileKind::settings, {K::fileInfo, K::settings}},
        {FileKind::slashCommand, {K::fileInfo, K::slashCommand}},
        {FileKind::skill, {K::fileInfo, K::skill}},
        {FileKind::agent, {K::fileInfo, K::agent}},
        {FileKind::mcpConfig, {K::fileInfo, K::jsonStructure}},
        {FileKind::codexAgents, {K::fileInfo, K::codex}},
        {FileKind::geminiMemory, {K::fileInfo, K::gemini}},
        {FileKind::cursorRules, {K::fileInfo, K::cursor}},
        {FileKind::cursorRule, {K::fileInfo, K::cursor}},
        {FileKind::copilotInstructions, {K::fileInfo, K::copilot}},
        {FileKind::copilotInstruction, {K::fileInfo, K::copilot}},
        {FileKind::windsurfRules, {K::fileInfo, K::windsurf}},
        {FileKind::windsurfRule, {K::fileInfo, K::windsurf}},
        {FileKind::windsurfWorkflow, {K::fileInfo, K::windsurf}},
        {FileKind::aiderConfig, {K::fileInfo, K::aider}},
        {FileKind::aiderConventions, {K::fileInfo, K::aider}},
        {FileKind::markdown, {K::fileInfo, K::frontmatter, K::structure}},
        {FileKind::json, {K::fileInfo, K::jsonStructure}},
        {FileKind::yaml, {K::fileInfo}},
        {FileKind::file, {K::fileInfo}},
    };
    ASSERT_EQ(table.size(), fileKindCount);
    for (const auto& [kind, expected] : table)
        EXPECT_EQ(kinds(inspectorBlocks(kind)), expected)
            << fileKindDisplayName(kind).toStdString();
}

TEST(InspectorBlocks, OnlyWindsurfBlocksCarryTheFixedLimits) {
    for (int i = 0; i < fileKindCount; ++i) {
        for (const InspectorBlock& block : inspectorBlocks(FileKind(i))) {
            const bool windsurf = block.kind == K::windsurf;
            EXPECT_EQ(block.perRuleLimit, windsurf ? 6000 : 0);
            EXPECT_EQ(block.totalLimit, windsurf ? 12000 : 0);
        }
    }
}

} // namespace
