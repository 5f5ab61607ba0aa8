/*
 * Checks the per-assistant lookup functions against one table whose rows fix each tool's name,
 * instruction file, GitHub-folder flag, symbol, colour, pill label, sections flag and fallback
 * template. The table's row order is also the order allCLITools must return, and that list's
 * length must equal cliToolCount. cliToolFromName must invert cliToolName and match only the exact
 * name text.
 */
#include "model/cli_tool.h"

#include <gtest/gtest.h>

TEST(CLIToolTable, NamesFilesLooksAndModesPerAssistant) {
    // One row per tool; in this table only Cursor and Windsurf use no sections, and only those two
    // have a non-empty fallback template.
    struct Case {
        CLITool tool;
        QString name;
        QString fileName;
        bool githubFolder;
        QString symbol;
        NamedColor color;
        QString pillLabel;
        bool sections;
        QString fallbackTemplate;
    };
    const Case cases[] = {
        {CLITool::claude, "Claude Code", "CLAUDE.md", false, "brain.fill", NamedColor::blue,
         "Claude", true, ""},
        {CLITool::codex, "OpenAI Codex", "AGENTS.md", false, "person.2.fill", NamedColor::green,
         "Codex", true, ""},
        {CLITool::gemini, "Google Gemini", "GEMINI.md", false, "diamond.fill", NamedColor::indigo,
         "Gemini", true, ""},
        {CLITool::cursor, "Cursor", ".cursorrules", false, "cursorarrow.rays", NamedColor::teal,
         "Cursor", false, "always"},
        {CLITool::copilot, "GitHub Copilot", "copilot-instructions.md", true, "airplane",
         NamedColor::orange, "Copilot", true, ""},
        {CLITool::windsurf, "Windsurf", ".windsurfrules", false, "wind", NamedColor::cyan,
         "Windsurf", false, "general"},
        {CLITool::aider, "Aider", "CONVENTIONS.md", false, "gearshape.2.fill", NamedColor::mint,
         "Aider", true, ""},
    };
    // Built from the table in row order, so a new tool needs a row placed where allCLITools lists
    // it.
    QList<CLITool> order;
    for (const Case& c : cases) {
        // Every check in the loop looks alike, so the tool's name is attached to each failure to
        // tell the rows apart.
        SCOPED_TRACE(c.name.toStdString());
        order.append(c.tool);
        EXPECT_EQ(cliToolName(c.tool), c.name);
        // Name lookup must round-trip, so no two tools may share a display name.
        EXPECT_EQ(cliToolFromName(c.name), c.tool);
        EXPECT_EQ(cliToolFileName(c.tool), c.fileName);
        EXPECT_EQ(cliToolUsesGithubFolder(c.tool), c.githubFolder);
        EXPECT_EQ(cliToolSymbol(c.tool), c.symbol);
        EXPECT_EQ(cliToolColor(c.tool), c.color);
        EXPECT_EQ(cliToolPillLabel(c.tool), c.pillLabel);
        EXPECT_EQ(cliToolUsesSections(c.tool), c.sections);
        EXPECT_EQ(cliToolFallbackTemplate(c.tool), c.fallbackTemplate);
    }
    EXPECT_EQ(allCLITools(), order);
    // Guards against cliToolCount falling out of step with the list when a tool is added.
    EXPECT_EQ(allCLITools().size(), cliToolCount);
    // The name is the identity: exact text only.
    EXPECT_EQ(cliToolFromName(QStringLiteral("claude code")), std::nullopt);
    // A pill label is not accepted in place of the full name, and an empty name gives nothing.
    EXPECT_EQ(cliToolFromName(QStringLiteral("Claude")), std::nullopt);
    EXPECT_EQ(cliToolFromName(QString()), std::nullopt);
}
