/*
 * Maps each CLITool value to one fixed row that holds its display name, the file it writes, how
 * the new instruction file sheet shows it and how that sheet assembles its file. Every accessor
 * finds the tool's row through row and returns one field. cliToolFromName works the other way,
 * scanning the rows in order for an exact name.
 */
#include "model/cli_tool.h"

#include "platform/case_table.h"

namespace {

// One assistant's row; key is the CLITool it describes, and every field is read only through the
// accessors below.
struct ToolRow {
    CLITool key;
    const char16_t* name;
    const char16_t* fileName;
    bool usesGithubFolder;
    // The new instruction file sheet's pill.
    const char16_t* symbol;
    NamedColor color;
    const char16_t* pillLabel;
    // How the sheet assembles the file: ticked sections, or one template, with
    // the template chosen when the catalogue recommends none.
    bool usesSections;
    const char16_t* fallbackTemplate;
};

// clang-format off
constexpr ToolRow toolRows[] = {
    {CLITool::claude, u"Claude Code", u"CLAUDE.md", false, u"brain.fill", NamedColor::blue, u"Claude", true, nullptr},
    {CLITool::codex, u"OpenAI Codex", u"AGENTS.md", false, u"person.2.fill", NamedColor::green, u"Codex", true, nullptr},
    {CLITool::gemini, u"Google Gemini", u"GEMINI.md", false, u"diamond.fill", NamedColor::indigo, u"Gemini", true, nullptr},
    {CLITool::cursor, u"Cursor", u".cursorrules", false, u"cursorarrow.rays", NamedColor::teal, u"Cursor", false, u"always"},
    {CLITool::copilot, u"GitHub Copilot", u"copilot-instructions.md", true, u"airplane", NamedColor::orange, u"Copilot", true, nullptr},
    {CLITool::windsurf, u"Windsurf", u".windsurfrules", false, u"wind", NamedColor::cyan, u"Windsurf", false, u"general"},
    {CLITool::aider, u"Aider", u"CONVENTIONS.md", false, u"gearshape.2.fill", NamedColor::mint, u"Aider", true, nullptr},
};
// clang-format on
static_assert(isCaseTable(toolRows, cliToolCount));

// Looks the tool up through caseRow; the static_assert on isCaseTable above ties the table to
// cliToolCount at build time.
const ToolRow& row(CLITool tool) {
    return caseRow(toolRows, tool);
}

} // namespace

const QList<CLITool>& allCLITools() {
    // Built once, on the first call, in table order: claude, codex, gemini, cursor, copilot,
    // windsurf, aider.
    static const QList<CLITool> tools = [] {
        QList<CLITool> list;
        for (const ToolRow& tool : toolRows)
            list.append(tool.key);
        return list;
    }();
    return tools;
}

QString cliToolName(CLITool tool) {
    return caseText(row(tool).name);
}

// The match is exact and case-sensitive against the display names, so "claude code" or the pill
// label "Claude" gives nullopt.
std::optional<CLITool> cliToolFromName(const QString& name) {
    for (const ToolRow& tool : toolRows) {
        if (name == QStringView(tool.name))
            return tool.key;
    }
    return std::nullopt;
}

QString cliToolFileName(CLITool tool) {
    return caseText(row(tool).fileName);
}

bool cliToolUsesGithubFolder(CLITool tool) {
    return row(tool).usesGithubFolder;
}

QString cliToolSymbol(CLITool tool) {
    return caseText(row(tool).symbol);
}

NamedColor cliToolColor(CLITool tool) {
    return row(tool).color;
}

QString cliToolPillLabel(CLITool tool) {
    return caseText(row(tool).pillLabel);
}

bool cliToolUsesSections(CLITool tool) {
    return row(tool).usesSections;
}

// fallbackTemplate is null in the five section rows and set only for cursor ("always") and
// windsurf ("general").
QString cliToolFallbackTemplate(CLITool tool) {
    return caseText(row(tool).fallbackTemplate);
}
