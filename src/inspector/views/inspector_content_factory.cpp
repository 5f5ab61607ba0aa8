#include "inspector/views/inspector_content_factory.h"

#include "inspector/views/agent_inspector_content.h"
#include "inspector/views/file_info_card.h"
#include "inspector/views/frontmatter_card.h"
#include "inspector/views/json_structure_card.h"
#include "inspector/views/memory_inspector_content.h"
#include "inspector/views/settings_inspector_content.h"
#include "inspector/views/skill_inspector_content.h"
#include "inspector/views/slash_command_inspector_content.h"
#include "inspector/views/structure_card.h"
#include "inspector/views/validation_inspector_section.h"

#include <QDir>

InspectorContent* makeInspectorContent(const InspectorBlock& block, QWidget* parent) {
    using K = InspectorBlock::Kind;
    switch (block.kind) {
    case K::fileInfo:
        return new FileInfoCard(parent);
    case K::memory:
        return new MemoryInspectorContent(QDir::homePath(), parent);
    case K::validation:
        return new ValidationInspectorSection(parent);
    case K::settings:
        return new SettingsInspectorContent(parent);
    case K::slashCommand:
        return new SlashCommandInspectorContent(parent);
    case K::skill:
        return new SkillInspectorContent(parent);
    case K::agent:
        return new AgentInspectorContent(parent);
    case K::frontmatter:
        return new FrontmatterCard(parent);
    case K::structure:
        return new StructureCard(parent);
    case K::jsonStructure:
        return new JsonStructureCard(parent);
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
