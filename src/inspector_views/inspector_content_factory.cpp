/*
 * Maps each InspectorBlock kind to a new widget of that kind's inspector class, parented to the
 * given widget so Qt deletes it along with that parent. Two cases take extra arguments: the memory
 * inspector gets the home directory, and the Windsurf inspector gets the block's per-rule and
 * total limits.
 */
#include "inspector_views/inspector_content_factory.h"

#include "inspector_views/agent_inspector_content.h"
#include "inspector_views/aider_inspector_content.h"
#include "inspector_views/codex_inspector_content.h"
#include "inspector_views/copilot_inspector_content.h"
#include "inspector_views/cursor_inspector_content.h"
#include "inspector_views/file_info_card.h"
#include "inspector_views/frontmatter_card.h"
#include "inspector_views/gemini_inspector_content.h"
#include "inspector_views/json_structure_card.h"
#include "inspector_views/memory_inspector_content.h"
#include "inspector_views/settings_inspector_content.h"
#include "inspector_views/skill_inspector_content.h"
#include "inspector_views/slash_command_inspector_content.h"
#include "inspector_views/structure_card.h"
#include "inspector_views/validation_inspector_section.h"
#include "inspector_views/windsurf_inspector_content.h"

#include <QDir>

InspectorContent* makeInspectorContent(const InspectorBlock& block, QWidget* parent) {
    using K = InspectorBlock::Kind;
    switch (block.kind) {
    case K::fileInfo:
        return new FileInfoCard(parent);
    case K::memory:
        // The home path is read once, on the UI thread, when the block is made, and the block
        // keeps it for its whole life.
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
    // A kind that has no case above falls out of the switch to here; the null result tells the
    // caller to add no widget for that block.
    return nullptr;
}
