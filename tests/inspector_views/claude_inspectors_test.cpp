/*
 * Opens memory, settings, slash-command, skill and agent files through InspectorFixture and checks
 * what the inspector pane shows for each. Each test writes text under the fixture's temporary
 * home, opens it, fetches the first block of a given type with content<T>() and reads its labels,
 * rows or stats. Several files are opened in turn on one fixture, and type() replaces the open
 * text without saving so one memory file can be swept across the validation length limits.
 */
#include "inspector_fixture.h"

#include "inspector_views/agent_inspector_content.h"
#include "inspector_views/assistant_row_list.h"
#include "inspector_views/frontmatter_card.h"
#include "inspector_views/heading_list.h"
#include "inspector_views/issue_row.h"
#include "inspector_views/memory_inspector_content.h"
#include "inspector_views/settings_inspector_content.h"
#include "inspector_views/skill_inspector_content.h"
#include "inspector_views/slash_command_inspector_content.h"
#include "inspector_views/structure_card.h"
#include "inspector_views/validation_inspector_section.h"
#include "ui/inspector_row.h"
#include "ui/stat_item.h"

#include <gtest/gtest.h>

// What the pane shows for Claude Code's files: memory, settings, commands,
// skills and agents, with the validation of a memory file.
namespace {

// Collects the shown text of each row in the list's order, so a comparison with a QStringList
// checks both the entries and their order.
QStringList texts(const QList<SymbolLabel*>& rows) {
    QStringList out;
    for (const SymbolLabel* row : rows)
        out.append(row->text());
    return out;
}

// Repeated entries are kept rather than merged: two "Read" rules give three allow items and a
// count of "3", and two equal headings still yield three sections.
TEST(ClaudeInspectors, EqualEntriesEachShowOnceInOrder) {
    InspectorFixture f;
    f.open(".claude/settings.json",
           R"({"permissions": {"allow": ["Read", "Read", "Edit"], "deny": ["X", "X"]}})");
    auto* settings = f.content<SettingsInspectorContent>();
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->allowList()->items(), (QStringList{"Read", "Read", "Edit"}));
    EXPECT_EQ(settings->allowCount()->text(), "3");
    EXPECT_EQ(settings->denyList()->items(), (QStringList{"X", "X"}));

    f.open("CLAUDE.md", "# Notes\n## Same\n## Same\n");
    auto* memory = f.content<MemoryInspectorContent>();
    ASSERT_TRUE(memory);
    EXPECT_EQ(memory->sectionList()->headings().size(), 3);
    EXPECT_EQ(memory->sectionCount()->text(), "3");

    f.open("README.md", "# Same\n# Same\n");
    EXPECT_EQ(f.content<StructureCard>()->headerList()->headings().size(), 2);

    f.open(".claude/agents/a.md", "---\ntools: Read, Read\n---\n");
    EXPECT_EQ(texts(f.content<AgentInspectorContent>()->toolRows()), (QStringList{"Read", "Read"}));
}

// The validation flags the password line as "Potential sensitive data" by title only, and the scan
// of every label, tooltip and accessible text proves the value itself reaches none of them.
TEST(ClaudeInspectors, ASecretIsNeverShownAnywhere) {
    InspectorFixture f;
    testsupport::OutputCapture output;
    f.open("CLAUDE.md", "# Setup\npassword: hunter2hunter2\n");
    auto* validation = f.content<ValidationInspectorSection>();
    ASSERT_TRUE(validation);
    QStringList titles;
    for (const IssueRow* row : validation->issueRows())
        titles.append(row->titleLabel()->text());
    EXPECT_TRUE(titles.contains("Potential sensitive data"));
    for (const QString& text : f.shownTexts())
        EXPECT_FALSE(text.contains("hunter2")) << text.toStdString();

    // For env settings only the variable name is listed, so the value never appears in
    // shownTexts().
    f.open(".claude/settings.json", R"({"env": {"API_TOKEN": "s3cr3t-value"}})");
    EXPECT_EQ(f.content<SettingsInspectorContent>()->envList()->items(), QStringList{"API_TOKEN"});
    for (const QString& text : f.shownTexts())
        EXPECT_FALSE(text.contains("s3cr3t")) << text.toStdString();
    // OutputCapture must have caught no lines either, so the secrets are not written to program
    // output.
    EXPECT_TRUE(output.lines().isEmpty());
}

TEST(ClaudeInspectors, CrLfIsOneLineBreak) {
    InspectorFixture f;
    f.open("CLAUDE.md", "a\r\nb");
    auto* memory = f.content<MemoryInspectorContent>();
    ASSERT_TRUE(memory);
    EXPECT_EQ(memory->stats()[0]->value(), "0"); // Tokens
    // The four bytes "a\r\nb" count as three characters, because the CR LF pair counts as one
    // character, and as two lines.
    EXPECT_EQ(memory->stats()[1]->value(), "3"); // Chars: CR LF is one character
    EXPECT_EQ(memory->stats()[2]->value(), "2"); // Lines
}

TEST(ClaudeInspectors, ToolsListedOnTheLinesBelowTheKey) {
    InspectorFixture f;
    // A YAML block list under allowed-tools, one "- " item per indented line, is joined with ", "
    // in file order.
    f.open(".claude/skills/pdf/SKILL.md",
           "---\nname: pdf\ndescription: Reads PDFs. Use when asked.\nallowed-tools:\n  - Read\n"
           "  - Bash(pdftotext *)\n---\nBody\n");
    auto* skill = f.content<SkillInspectorContent>();
    ASSERT_TRUE(skill);
    EXPECT_EQ(skill->allowedTools()->text(), "Read, Bash(pdftotext *)");

    f.open(".claude/commands/review.md", "---\nallowed-tools:\n  - Read\n  - Grep\n---\n");
    EXPECT_EQ(f.content<SlashCommandInspectorContent>()->allowedTools()->text(), "Read, Grep");

    f.open(".claude/agents/tester.md", "---\ntools:\n  - Read\n  - Edit\n---\n");
    EXPECT_EQ(texts(f.content<AgentInspectorContent>()->toolRows()), (QStringList{"Read", "Edit"}));
}

// A file saved with a byte-order mark shows what it says, as without one.
TEST(ClaudeInspectors, AByteOrderMarkHidesNothing) {
    const QByteArray mark = "\xEF\xBB\xBF";
    InspectorFixture f;
    f.open(".claude/agents/tester.md", mark + "---\nname: tester\ntools: [Read, Edit]\n---\n");
    auto* agent = f.content<AgentInspectorContent>();
    ASSERT_TRUE(agent);
    EXPECT_FALSE(agent->noFrontmatter()->isVisibleTo(agent));
    EXPECT_EQ(agent->name()->text(), "tester");
    EXPECT_EQ(texts(agent->toolRows()), (QStringList{"Read", "Edit"}));

    // The tools here are a flow list "[Read, Grep]" on the indented line below the key, and since
    // tools are named the all-tools-allowed note stays hidden.
    f.open(".claude/skills/pdf/SKILL.md",
           mark +
               "---\nname: pdf\ndescription: Reads PDFs.\nallowed-tools:\n  [Read, Grep]\n---\n");
    auto* skill = f.content<SkillInspectorContent>();
    ASSERT_TRUE(skill);
    EXPECT_EQ(skill->allowedTools()->text(), "Read, Grep");
    EXPECT_FALSE(skill->allToolsAllowed()->isVisibleTo(skill));

    // The "# kinds" line inside the list is a YAML comment, so the single tags row shows only the
    // two items.
    f.open("docs/README.md", mark + "---\ntags:\n  # kinds\n  - guide\n  - howto\n---\n# Guide\n");
    EXPECT_TRUE(f.cardTitles().contains("Frontmatter"));
    auto* card = f.content<FrontmatterCard>();
    ASSERT_TRUE(card);
    ASSERT_EQ(card->rows().size(), 1);
    EXPECT_EQ(card->rows()[0]->value(), "guide, howto");

    f.open("CLAUDE.md", mark + "# Project Overview\n\nab\n");
    auto* memory = f.content<MemoryInspectorContent>();
    ASSERT_TRUE(memory);
    EXPECT_EQ(memory->sectionCount()->text(), "1");
    // "# Project Overview" is 18 characters, and its newline, the blank line, "ab" and the last
    // newline bring the count to 23, with the three mark bytes not counted.
    EXPECT_EQ(memory->stats()[1]->value(), "23"); // Chars, the mark left out
}

TEST(ClaudeInspectors, ValidationFollowsTheLengthLimits) {
    InspectorFixture f;
    // This line names the four sections and is 44 characters long, newline included, so each case
    // pads it with x's to its exact length.
    const QString sections = "Project Overview Standards Commands Testing\n";
    struct Case {
        int length;
        QString status;
        NamedColor bar;
    };
    const QList<Case> cases{
        {5000, "Good length", NamedColor::green},
        {5001, "File is getting long", NamedColor::orange},
        {9000, "File is getting long", NamedColor::red},
        {20000, "File is very long - consider splitting", NamedColor::red},
    };
    f.open("CLAUDE.md", "");
    for (const Case& c : cases) {
        // For the 5000 case this adds 4956 x's, so the whole text is exactly 5000 characters, the
        // last length still labelled "Good length".
        f.type(sections + QString(c.length - sections.size(), u'x'));
        auto* validation = f.content<ValidationInspectorSection>();
        EXPECT_EQ(validation->lengthLabel()->text(), c.status) << c.length;
        EXPECT_EQ(validation->barColor(), c.bar) << c.length;
        // The bar fills in proportion to a 10000-character scale, capped at full: 5001 gives
        // 0.5001 and 20000 gives 1.0.
        EXPECT_DOUBLE_EQ(validation->barRatio(), std::min(1.0, c.length / 10000.0));
    }
    f.type(sections);
    auto* validation = f.content<ValidationInspectorSection>();
    EXPECT_EQ(validation->card()->systemImage(), "checkmark.seal");
    EXPECT_FALSE(validation->showsIssues());
    EXPECT_FALSE(validation->showsSuggestions());

    // Seven characters with no section names turn the seal into a warning with one issue and four
    // suggestion badges, where the sections line alone gave none.
    f.type("abcdefg");
    EXPECT_EQ(validation->tokenLabel()->text(), "~1 token");
    EXPECT_EQ(validation->card()->systemImage(), "exclamationmark.triangle");
    EXPECT_EQ(validation->issueRows().size(), 1);
    EXPECT_EQ(validation->suggestionBadges().size(), 4);
}

} // namespace
