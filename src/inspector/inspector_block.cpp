/*
 * Maps a file kind to its inspector blocks through one table with a row per kind. File Info always
 * leads, the kind's row follows in table order, and Windsurf blocks carry the two character
 * limits. A static_assert checks the table against fileKindCount at compile time.
 */
#include "inspector/inspector_block.h"

#include "platform/case_table.h"

#include <initializer_list>

namespace {

using K = InspectorBlock::Kind;

// The inspector's column of the file kinds' table: the blocks a kind shows
// below "File Info", top to bottom.
struct KindBlocks {
    FileKind key;
    std::initializer_list<K> blocks;
};

// An empty row, as for folders, leaves File Info as the only block.
constexpr KindBlocks kindBlocks[] = {
    {FileKind::folder, {}},
    {FileKind::memoryFile, {K::memory, K::validation}},
    {FileKind::settings, {K::settings}},
    {FileKind::slashCommand, {K::slashCommand}},
    {FileKind::skill, {K::skill}},
    {FileKind::agent, {K::agent}},
    {FileKind::mcpConfig, {K::jsonStructure}},
    {FileKind::codexAgents, {K::codex}},
    {FileKind::geminiMemory, {K::gemini}},
    {FileKind::cursorRules, {K::cursor}},
    {FileKind::cursorRule, {K::cursor}},
    {FileKind::copilotInstructions, {K::copilot}},
    {FileKind::copilotInstruction, {K::copilot}},
    {FileKind::windsurfRules, {K::windsurf}},
    {FileKind::windsurfRule, {K::windsurf}},
    {FileKind::windsurfWorkflow, {K::windsurf}},
    {FileKind::aiderConfig, {K::aider}},
    {FileKind::aiderConventions, {K::aider}},
    {FileKind::markdown, {K::frontmatter, K::structure}},
    {FileKind::json, {K::jsonStructure}},
    {FileKind::yaml, {}},
    {FileKind::file, {}},
};
static_assert(isCaseTable(kindBlocks, fileKindCount));

} // namespace

QList<InspectorBlock> inspectorBlocks(FileKind kind) {
    QList<InspectorBlock> blocks{{K::fileInfo}};
    const int index = int(kind);
    // A value outside the enum's range gets File Info alone, with no table lookup.
    if (index < 0 || index >= fileKindCount)
        return blocks;
    // For windsurfRule this gives File Info, then one windsurf block holding 6000 and 12000. Every
    // other block keeps its limits at 0.
    for (K block : caseRow(kindBlocks, kind).blocks) {
        // The Windsurf content is told the limits it measures against.
        if (block == K::windsurf)
            blocks.append({block, windsurfPerRuleLimit, windsurfTotalLimit});
        else
            blocks.append({block});
    }
    return blocks;
}
