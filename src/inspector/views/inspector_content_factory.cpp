#include "inspector/views/inspector_content_factory.h"

#include "inspector/views/aider_inspector_content.h"
#include "inspector/views/codex_inspector_content.h"
#include "inspector/views/copilot_inspector_content.h"
#include "inspector/views/cursor_inspector_content.h"
#include "inspector/views/file_info_card.h"
#include "inspector/views/gemini_inspector_content.h"
#include "inspector/views/windsurf_inspector_content.h"

InspectorContent* makeInspectorContent(const InspectorBlock& block, QWidget* parent) {
    using K = InspectorBlock::Kind;
    switch (block.kind) {
    case K::fileInfo:
        return new FileInfoCard(parent);
    case K::memory:
    case K::validation:
    case K::settings:
    case K::slashCommand:
    case K::skill:
    case K::agent:
    case K::frontmatter:
    case K::structure:
    case K::jsonStructure:
        return nullptr;
    case K::codex:
        return new CodexInspectorContent(parent);
    case K::gemini:
        return new GeminiInspectorContent(parent);
    case K::cursor:
        return new CursorInspectorContent(parent);
    case K::copilot:
        return new CopilotInspectorContent(parent);
    case K::windsurf:
        return new WindsurfInspectorContent(block.perRuleLimit, block.totalLimit, parent);
    case K::aider:
        return new AiderInspectorContent(parent);
    }
    return nullptr;
}
