#include "snippets/panel_type.h"

PanelType panelType(FileKind kind) {
    switch (kind) {
    case FileKind::skill:
        return PanelType::skill;
    case FileKind::codexAgents:
        return PanelType::codex;
    case FileKind::geminiMemory:
        return PanelType::gemini;
    case FileKind::cursorRules:
    case FileKind::cursorRule:
        return PanelType::cursor;
    case FileKind::copilotInstructions:
    case FileKind::copilotInstruction:
        return PanelType::copilot;
    case FileKind::windsurfRules:
    case FileKind::windsurfRule:
    case FileKind::windsurfWorkflow:
        return PanelType::windsurf;
    case FileKind::aiderConfig:
    case FileKind::aiderConventions:
        return PanelType::aider;
    case FileKind::folder:
    case FileKind::memoryFile:
    case FileKind::settings:
    case FileKind::slashCommand:
    case FileKind::agent:
    case FileKind::mcpConfig:
    case FileKind::markdown:
    case FileKind::json:
    case FileKind::yaml:
    case FileKind::file:
        return PanelType::claude;
    }
    return PanelType::claude;
}

PanelType panelType(const std::optional<FileItem>& selectedFile) {
    return selectedFile ? panelType(selectedFile->kind()) : PanelType::claude;
}
