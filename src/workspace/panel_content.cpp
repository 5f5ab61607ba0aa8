/*
 * Builds what each assistant's snippets panel shows: header, category pills, snippet rows and a
 * strip of chips, each row and chip carrying the action it performs on an EditorState. Two panels
 * are assembled by hand with their own insert calls. The other six go through assistantContent,
 * which picks template or section chips depending on whether the strip type meets
 * CLITemplateProtocol. panelContent finds the builder in a table checked at compile time, and
 * filtered gives the rows one panel lists for a category and search text. Each call builds fresh
 * content.
 */
#include "workspace/panel_content.h"

#include "library/skill_template.h"
#include "platform/case_table.h"
#include "snippets/aider_config_template.h"
#include "snippets/aider_snippet.h"
#include "snippets/claude_snippet.h"
#include "snippets/claude_template_section.h"
#include "snippets/codex_snippet.h"
#include "snippets/codex_template_section.h"
#include "snippets/copilot_snippet.h"
#include "snippets/copilot_template_section.h"
#include "snippets/cursor_rule_template.h"
#include "snippets/cursor_snippet.h"
#include "snippets/gemini_snippet.h"
#include "snippets/gemini_template_section.h"
#include "snippets/skill_snippet.h"
#include "snippets/snippet_text.h"
#include "snippets/windsurf_rule_template.h"
#include "snippets/windsurf_snippet.h"
#include "workspace/editor_state.h"

// Rows come out in catalogue order. The category filter is skipped only when the argument equals
// allCategory; with its default of -1, only a category argument of -1 does that.
QList<int> PanelContent::filtered(int category, const QString& searchText) const {
    QList<int> rows;
    for (int i = 0; i < snippets.size(); ++i) {
        const Snippet& snippet = snippets[i];
        if (category != allCategory && snippet.category != category)
            continue;
        // Only the row's name is searched, not its content, and only within rows the category let
        // through.
        if (snippetNameMatches(snippet.row.name, searchText))
            rows.append(i);
    }
    return rows;
}

namespace {

// A value's position in allCases is also its pill's position, because categories() builds pills in
// that same order; this keeps snippet.category and initialCategory pointing at the right pill.
template <typename Enum> int categoryIndex(Enum value) {
    return int(allCases<Enum>().indexOf(value));
}

template <typename Enum>
QList<PanelContent::Category> categories(std::initializer_list<const char*> symbols) {
    QList<PanelContent::Category> result;
    // Symbols pair with cases in order: missing symbols leave an empty symbol, so passing {} gives
    // title-only pills, and extra symbols are ignored.
    auto symbol = symbols.begin();
    for (Enum value : allCases<Enum>()) {
        result.append({rawValue(value),
                       symbol != symbols.end() ? QString::fromLatin1(*symbol++) : QString()});
    }
    return result;
}

// The fixed parts of one assistant panel's header; accent colours both the header and the rest of
// the panel.
struct Header {
    PanelType type;
    NamedColor accent;
    const char* symbol;
    const char* title;
};

// The six assistants other than Claude Code share one design: rows insert the
// snippet, section chips insert the section and a blank line, template chips
// replace the whole text.
template <typename Snippet, typename Strip>
PanelContent assistantContent(const Header& header, QList<PanelContent::Category> pills,
                              decltype(Snippet{}.category) initial, const char* stripCaption) {
    // allCategory and showsEmptyMessage keep their defaults here, so these panels have no category
    // listing everything and do show the empty message.
    PanelContent content;
    content.type = header.type;
    content.headerSymbol = QString::fromLatin1(header.symbol);
    content.headerColor = header.accent;
    content.accent = header.accent;
    content.title = QString::fromLatin1(header.title);
    content.placeholder = QStringLiteral("Search snippets...");
    content.categories = std::move(pills);
    // initial has the snippet type's own category enum, taken through decltype, so categoryIndex
    // looks it up among that enum's cases.
    content.initialCategory = categoryIndex(initial);
    content.stripCaption = QString::fromLatin1(stripCaption);
    // Decided at compile time from the strip type, matching the branch taken for the chips below.
    content.look = CLITemplateProtocol<Strip> ? PanelContent::Look::assistantTemplates
                                              : PanelContent::Look::assistantSections;
    for (const Snippet& snippet : Snippet::all()) {
        const CatalogueRowModel row = cliSnippetRowModel(snippet);
        // The action captures the row's text by value, so inserting needs nothing from the
        // catalogue entry later.
        content.snippets.append(
            {snippet.id, categoryIndex(snippet.category), row,
             [text = row.content](EditorState& state) { state.insertText(text); }});
    }
    for (const Strip& item : Strip::all()) {
        // With if constexpr, the branch not taken is never instantiated, so a strip type only
        // needs the chip model function for its own kind.
        if constexpr (CLITemplateProtocol<Strip>) {
            content.chips.append(
                {item.id, cliTemplateChipModel(item),
                 [text = item.content](EditorState& state) { state.replaceContent(text); }});
        } else {
            content.chips.append({item.id, cliSectionChipModel(item),
                                  [text = item.content + QStringLiteral("\n\n")](
                                      EditorState& state) { state.insertText(text); }});
        }
    }
    return content;
}

} // namespace

// The only panel given an All category: it opens on it, and filtered lists every snippet there;
// its pills have no symbols and it hides the empty message.
PanelContent claudeSnippetsPanelContent() {
    using Category = ClaudeSnippet::Category;
    PanelContent content;
    content.type = PanelType::claude;
    content.headerSymbol = QStringLiteral("text.badge.plus");
    content.headerColor = NamedColor::secondary;
    content.accent = NamedColor::accent;
    content.title = QStringLiteral("Snippets");
    content.placeholder = QStringLiteral("Search snippets...");
    content.categories = categories<Category>({});
    content.initialCategory = categoryIndex(Category::all);
    content.allCategory = categoryIndex(Category::all);
    content.showsEmptyMessage = false;
    content.stripCaption = QStringLiteral("Full Sections");
    for (const ClaudeSnippet& snippet : ClaudeSnippet::all()) {
        content.snippets.append({snippet.id,
                                 categoryIndex(snippet.category),
                                 {snippet.name, snippet.systemImage, snippet.content},
                                 [&snippet](EditorState& state) { state.insertSnippet(snippet); }});
    }
    for (const ClaudeTemplateSection& section : ClaudeTemplateSection::all()) {
        content.chips.append({section.id,
                              {section.name, section.systemImage, section.isRecommended},
                              [&section](EditorState& state) { state.insertSection(section); }});
    }
    return content;
}

PanelContent skillSnippetsPanelContent() {
    using Category = SkillSnippet::Category;
    PanelContent content;
    content.type = PanelType::skill;
    // Has its own look, and opens on its frontmatter category rather than on one listing
    // everything.
    content.look = PanelContent::Look::skill;
    content.headerSymbol = QStringLiteral("star.fill");
    content.headerColor = NamedColor::orange;
    content.accent = NamedColor::orange;
    content.title = QStringLiteral("Skill Snippets");
    content.placeholder = QStringLiteral("Search skill snippets...");
    content.categories =
        categories<Category>({"doc.badge.gearshape", "checklist", "doc.on.doc", "terminal"});
    content.initialCategory = categoryIndex(Category::frontmatter);
    content.stripCaption = QStringLiteral("Skill Templates");
    for (const SkillSnippet& snippet : SkillSnippet::all()) {
        content.snippets.append(
            {snippet.id,
             categoryIndex(snippet.category),
             {snippet.name, snippet.systemImage, snippet.content},
             [&snippet](EditorState& state) { state.insertSkillSnippet(snippet); }});
    }
    // A template's body goes in as written, placeholders and all; no file is made.
    for (const SkillTemplate& skillTemplate : SkillTemplate::templates()) {
        content.chips.append(
            {skillTemplate.id,
             {skillTemplate.name, skillTemplate.systemImage, skillTemplate.isRecommended},
             [&skillTemplate](EditorState& state) {
                 // Only bodyContent is used; the template's other fields stay in the chip model.
                 state.insertText(skillTemplate.bodyContent);
             }});
    }
    return content;
}

PanelContent codexSnippetsPanelContent() {
    using Category = CodexSnippet::Category;
    // Each of these six builders differs only in header, pill symbols, the category it opens on
    // and the strip caption; whether chips insert a section or replace the whole text follows from
    // the strip type.
    return assistantContent<CodexSnippet, CodexTemplateSection>(
        {PanelType::codex, NamedColor::green, "person.2.fill", "Codex Snippets"},
        categories<Category>({"doc.text", "terminal", "checklist", "folder"}), Category::sections,
        "Full Sections");
}

PanelContent geminiSnippetsPanelContent() {
    using Category = GeminiSnippet::Category;
    return assistantContent<GeminiSnippet, GeminiTemplateSection>(
        {PanelType::gemini, NamedColor::indigo, "diamond.fill", "Gemini Snippets"},
        categories<Category>({"doc.text", "doc.on.doc", "textformat", "square.on.square"}),
        Category::sections, "Full Sections");
}

PanelContent cursorSnippetsPanelContent() {
    using Category = CursorSnippet::Category;
    // This strip is captioned as rule templates; its chips replace the whole text only if the
    // strip type meets CLITemplateProtocol.
    return assistantContent<CursorSnippet, CursorRuleTemplate>(
        {PanelType::cursor, NamedColor::teal, "cursorarrow.rays", "Cursor Snippets"},
        categories<Category>({"doc.badge.gearshape", "checklist", "at", "square.on.square"}),
        Category::frontmatter, "Rule Templates");
}

PanelContent copilotSnippetsPanelContent() {
    using Category = CopilotSnippet::Category;
    // Copilot opens on its second category, guidelines, where most of its snippets are.
    return assistantContent<CopilotSnippet, CopilotTemplateSection>(
        {PanelType::copilot, NamedColor::orange, "airplane", "Copilot Snippets"},
        categories<Category>({"doc.badge.gearshape", "checklist", "square.on.square", "wrench"}),
        Category::guidelines, "Full Sections");
}

PanelContent windsurfSnippetsPanelContent() {
    using Category = WindsurfSnippet::Category;
    return assistantContent<WindsurfSnippet, WindsurfRuleTemplate>(
        {PanelType::windsurf, NamedColor::cyan, "wind", "Windsurf Snippets"},
        categories<Category>(
            {"checklist", "arrow.triangle.2.circlepath", "xmark.circle", "textformat"}),
        Category::rules, "Rule Templates");
}

PanelContent aiderSnippetsPanelContent() {
    using Category = AiderSnippet::Category;
    // This panel has three pill symbols; any further category of its enum gets a title-only pill.
    return assistantContent<AiderSnippet, AiderConfigTemplate>(
        {PanelType::aider, NamedColor::mint, "gearshape.2.fill", "Aider Snippets"},
        categories<Category>({"gearshape", "doc.text", "terminal"}), Category::config,
        "Config Templates");
}

namespace {

// The content of each panel, the column of the panels' table that lives with
// the window's state.
struct PanelRow {
    // key is the PanelType the row serves, content the builder panelContent calls for it.
    PanelType key;
    PanelContent (*content)();
};

constexpr PanelRow panelRows[] = {
    {PanelType::claude, &claudeSnippetsPanelContent},
    {PanelType::skill, &skillSnippetsPanelContent},
    {PanelType::codex, &codexSnippetsPanelContent},
    {PanelType::gemini, &geminiSnippetsPanelContent},
    {PanelType::cursor, &cursorSnippetsPanelContent},
    {PanelType::copilot, &copilotSnippetsPanelContent},
    {PanelType::windsurf, &windsurfSnippetsPanelContent},
    {PanelType::aider, &aiderSnippetsPanelContent},
};
// A table that fails isCaseTable for panelTypeCount types does not compile.
static_assert(isCaseTable(panelRows, panelTypeCount));

} // namespace

PanelContent panelContent(PanelType type) {
    // An out-of-range value, such as one cast from a stray int, never reaches caseRow; it falls
    // back to the first panel's content.
    const int index = int(type);
    return index >= 0 && index < panelTypeCount ? caseRow(panelRows, type).content()
                                                : claudeSnippetsPanelContent();
}
