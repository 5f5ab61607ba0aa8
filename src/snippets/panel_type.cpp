/*
 * Maps each file kind to the snippets panel that serves it, using a per-kind lookup table. It
 * falls back to the Claude panel whenever the kind is out of range or no file is selected.
 */
#include "snippets/panel_type.h"

#include "platform/case_table.h"

namespace {

// The panel's column of the file kinds' table: Claude Code for every kind that
// no other assistant claims.
struct KindPanel {
    FileKind key;
    PanelType panel;
};

// Only the skill kind maps to the skill panel.
constexpr KindPanel kindPanels[] = {
    {FileKind::folder, PanelType::claude},
    {FileKind::memoryFile, PanelType::claude},
    {FileKind::settings, PanelType::claude},
    {FileKind::slashCommand, PanelType::claude},
    {FileKind::skill, PanelType::skill},
    {FileKind::agent, PanelType::claude},
    {FileKind::mcpConfig, PanelType::claude},
    {FileKind::codexAgents, PanelType::codex},
    {FileKind::geminiMemory, PanelType::gemini},
    {FileKind::cursorRules, PanelType::cursor},
    {FileKind::cursorRule, PanelType::cursor},
    {FileKind::copilotInstructions, PanelType::copilot},
    {FileKind::copilotInstruction, PanelType::copilot},
    {FileKind::windsurfRules, PanelType::windsurf},
    {FileKind::windsurfRule, PanelType::windsurf},
    {FileKind::windsurfWorkflow, PanelType::windsurf},
    {FileKind::aiderConfig, PanelType::aider},
    {FileKind::aiderConventions, PanelType::aider},
    {FileKind::markdown, PanelType::claude},
    {FileKind::json, PanelType::claude},
    {FileKind::yaml, PanelType::claude},
    {FileKind::file, PanelType::claude},
};
// This is checked at compile time against fileKindCount, so a table that no longer fits FileKind
// fails the build.
static_assert(isCaseTable(kindPanels, fileKindCount));

} // namespace

PanelType panelType(FileKind kind) {
    const int index = int(kind);
    // An out-of-range value, such as an integer cast to FileKind at or beyond fileKindCount, gets
    // the Claude panel without a table lookup.
    return index >= 0 && index < fileKindCount ? caseRow(kindPanels, kind).panel
                                               : PanelType::claude;
}

PanelType panelType(const std::optional<FileItem>& selectedFile) {
    // No selection also falls back to Claude.
    return selectedFile ? panelType(selectedFile->kind()) : PanelType::claude;
}
