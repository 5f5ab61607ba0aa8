#include "inspector/views/inspector_content_factory.h"

#include "inspector/views/file_info_card.h"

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
    // The other assistants' contents: until each has its widget, their files
    // show "File Info" alone.
    case K::codex:
    case K::gemini:
    case K::cursor:
    case K::copilot:
    case K::windsurf:
    case K::aider:
        return nullptr;
    }
    return nullptr;
}
