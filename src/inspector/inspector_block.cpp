#include "inspector/inspector_block.h"

QList<InspectorBlock> inspectorBlocks(FileKind kind) {
    using K = InspectorBlock::Kind;
    QList<InspectorBlock> blocks{{K::fileInfo}};
    auto add = [&blocks](K block) { blocks.append({block}); };
    switch (kind) {
    case FileKind::folder:
    case FileKind::yaml:
    case FileKind::file:
        break;
    case FileKind::memoryFile:
        add(K::memory);
        add(K::validation);
        break;
    case FileKind::settings:
        add(K::settings);
        break;
    case FileKind::slashCommand:
        add(K::slashCommand);
        break;
    case FileKind::skill:
        add(K::skill);
        break;
    case FileKind::agent:
        add(K::agent);
        break;
    case FileKind::mcpConfig:
    case FileKind::json:
        add(K::jsonStructure);
        break;
    case FileKind::codexAgents:
        add(K::codex);
        break;
    case FileKind::geminiMemory:
        add(K::gemini);
        break;
    case FileKind::cursorRules:
    case FileKind::cursorRule:
        add(K::cursor);
        break;
    case FileKind::copilotInstructions:
    case FileKind::copilotInstruction:
        add(K::copilot);
        break;
    case FileKind::windsurfRules:
    case FileKind::windsurfRule:
    case FileKind::windsurfWorkflow:
        blocks.append({K::windsurf, windsurfPerRuleLimit, windsurfTotalLimit});
        break;
    case FileKind::aiderConfig:
    case FileKind::aiderConventions:
        add(K::aider);
        break;
    case FileKind::markdown:
        add(K::frontmatter);
        add(K::structure);
        break;
    }
    return blocks;
}
