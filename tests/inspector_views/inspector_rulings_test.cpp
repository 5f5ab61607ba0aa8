/*
 * Checks how the inspector pane's blocks behave across file kinds: a JSON card brought up to date
 * as text is typed, repeated entries kept in order, deep headings and long lines kept inside the
 * 300-pixel pane, markup from a file shown as written, secrets kept out of every shown text, and
 * CR LF, byte-order mark and YAML tool-list handling. It also checks that an edit keeps rows and
 * scroll while a new file starts at the top. Each test builds an InspectorFixture, opens files
 * under its temporary home and reads widgets through content<T>(), shownTexts() and cardTitles().
 */
#include "inspector_fixture.h"

#include "inspector/views/agent_inspector_content.h"
#include "inspector/views/frontmatter_card.h"
#include "inspector/views/issue_row.h"
#include "inspector/views/json_structure_card.h"
#include "inspector/views/memory_inspector_content.h"
#include "inspector/views/settings_inspector_content.h"
#include "inspector/views/skill_inspector_content.h"
#include "inspector/views/slash_command_inspector_content.h"
#include "inspector/views/structure_card.h"
#include "inspector/views/validation_inspector_section.h"
#include "ui/inspector_row.h"
#include "ui/stat_item.h"

#include <gtest/gtest.h>

#include <QScrollArea>
#include <QScrollBar>

namespace {

// Gathers each row's text in order, so a comparison checks both the entries and their order.
QStringList texts(const QList<SymbolLabel*>& rows) {
    QStringList out;
    for (const SymbolLabel* row : rows)
        out.append(row->text());
    return out;
}

// A lone "{" is invalid JSON, so the card shows a red "Invalid" verdict with a non-empty error
// label before any edit.
TEST(InspectorContents, InvalidJsonTurnsValidWithoutASaveAndAnotherFileReplacesTheBody) {
    InspectorFixture f;
    f.open("package.json", "{");
    auto* card = f.content<JsonStructureCard>();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->verdict()->text(), "Invalid");
    EXPECT_EQ(card->verdict()->color(), NamedColor::red);
    EXPECT_TRUE(card->showsError());
    EXPECT_FALSE(card->errorLabel()->text().isEmpty());

    // type() changes only the editor text, yet the same card turns green and lists both keys, so
    // validity follows the unsaved text.
    f.type(R"({"b": 1, "a": 2})");
    EXPECT_EQ(f.content<JsonStructureCard>(), card); // the same card, brought up to date
    EXPECT_EQ(card->verdict()->text(), "Valid");
    EXPECT_EQ(card->verdict()->color(), NamedColor::green);
    EXPECT_FALSE(card->showsError());
    ASSERT_EQ(card->keyRows().size(), 2);
    // The edit left the file unsaved, which shows the card read the typed text rather than a saved
    // file.
    EXPECT_TRUE(f.state->hasUnsavedChanges());

    // A memory file puts a different set of blocks in the pane, with no JSON card left among them.
    f.open("CLAUDE.md", "# A\n");
    EXPECT_EQ(f.content<JsonStructureCard>(), nullptr);
    EXPECT_TRUE(f.content<MemoryInspectorContent>());
}

// Repeated rules and headings are each kept: two "Read" entries give three allow rows and a count
// of "3", and two equal headings still give three section rows.
TEST(InspectorContents, EqualEntriesEachShowOnceInOrder) {
    InspectorFixture f;
    f.open(".claude/settings.json",
           R"({"permissions": {"allow": ["Read", "Read", "Edit"], "deny": ["X", "X"]}})");
    auto* settings = f.content<SettingsInspectorContent>();
    ASSERT_TRUE(settings);
    EXPECT_EQ(texts(settings->allowRows()), (QStringList{"Read", "Read", "Edit"}));
    EXPECT_EQ(settings->allowCount()->text(), "3");
    EXPECT_EQ(texts(settings->denyRows()), (QStringList{"X", "X"}));

    f.open("CLAUDE.md", "# Notes\n## Same\n## Same\n");
    auto* memory = f.content<MemoryInspectorContent>();
    ASSERT_TRUE(memory);
    EXPECT_EQ(memory->sectionRows().size(), 3);
    EXPECT_EQ(memory->sectionCount()->text(), "3");

    f.open("README.md", "# Same\n# Same\n");
    EXPECT_EQ(f.content<StructureCard>()->headerRows().size(), 2);

    f.open(".claude/agents/a.md", "---\ntools: Read, Read\n---\n");
    EXPECT_EQ(texts(f.content<AgentInspectorContent>()->toolRows()), (QStringList{"Read", "Read"}));
}

// The fixture sizes the pane 300 pixels wide, and these checks keep it and its scrolled content no
// wider however long a heading or line is.
TEST(InspectorContents, LongHeadingsNeverWidenThePane) {
    InspectorFixture f;
    const QByteArray marks(200, '#');
    const QByteArray title = "A very long title " + QByteArray(300, 'x');
    // The text is a heading of 200 marks with a title over 300 characters, then an unbroken
    // 400-character line starting with "@".
    f.open("CLAUDE.md", marks + " " + title + "\n@" + QByteArray(400, 'a') + "\n");
    EXPECT_LE(f.view->width(), 300);
    EXPECT_LE(f.view->scrollArea()->widget()->width(), f.view->scrollArea()->viewport()->width());
    // A 200-level heading is indented no more than a 10-level one, so deep nesting cannot push
    // rows past the pane.
    EXPECT_EQ(MemoryInspectorContent::indentFor(200), MemoryInspectorContent::indentFor(10));

    f.open("README.md", marks + " " + title + "\n");
    EXPECT_LE(f.view->width(), 300);
    EXPECT_LE(f.view->scrollArea()->widget()->width(), f.view->scrollArea()->viewport()->width());
    // Level 3 is indented 12 and level 200 only 54, so the structure card's indent reaches a
    // ceiling instead of growing with the number of marks.
    EXPECT_EQ(StructureCard::indentFor(200), 54);
    EXPECT_EQ(StructureCard::indentFor(3), 12);
    ASSERT_EQ(f.content<StructureCard>()->headerRows().size(), 1);
    const QWidget* row = f.content<StructureCard>()->headerRows().first();
    EXPECT_LE(row->geometry().right(), f.view->scrollArea()->viewport()->width());
}

// Tags in the frontmatter and in a heading must show as literal text, both in the rendered strings
// and in every label's format.
TEST(InspectorContents, MarkupFromAFileIsShownAsWritten) {
    InspectorFixture f;
    f.open("README.md", "---\ntitle: <b>x</b>\n---\n# <b>x</b> <a href='y'>z</a>\n");
    EXPECT_TRUE(f.shownTexts().contains("<b>x</b>"));
    EXPECT_TRUE(f.shownTexts().contains("<b>x</b> <a href='y'>z</a>"));
    // Plain-text format keeps "<b>" and "<a>" from being rendered, and disabled external links
    // stop a link from being followed.
    for (const QLabel* label : f.view->findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText)
            << label->metaObject()->className() << " " << label->text().toStdString();
    for (const QLabel* label : f.view->findChildren<QLabel*>())
        EXPECT_FALSE(label->openExternalLinks());
}

// The memory file's password line is flagged by title while its value appears in no label,
// tooltip, accessible name or list row.
TEST(InspectorContents, ASecretIsNeverShownAnywhere) {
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

    f.open(".claude/settings.json", R"({"env": {"API_TOKEN": "s3cr3t-value"}})");
    EXPECT_EQ(texts(f.content<SettingsInspectorContent>()->envRows()), QStringList{"API_TOKEN"});
    for (const QString& text : f.shownTexts())
        EXPECT_FALSE(text.contains("s3cr3t")) << text.toStdString();
    // OutputCapture must also have caught no lines, so neither secret is written to program
    // output.
    EXPECT_TRUE(output.lines().isEmpty());
}

TEST(InspectorContents, CrLfIsOneLineBreak) {
    InspectorFixture f;
    // The four bytes "a\r\nb" give three characters, the CR LF pair counting as one, and two
    // lines.
    f.open("CLAUDE.md", "a\r\nb");
    auto* memory = f.content<MemoryInspectorContent>();
    ASSERT_TRUE(memory);
    EXPECT_EQ(memory->stats()[0]->value(), "0"); // Tokens
    EXPECT_EQ(memory->stats()[1]->value(), "3"); // Chars: CR LF is one character
    EXPECT_EQ(memory->stats()[2]->value(), "2"); // Lines
}

TEST(InspectorContents, ToolsListedOnTheLinesBelowTheKey) {
    InspectorFixture f;
    // The tools are a YAML block list on the lines below the key, joined with ", " in file order
    // for skills, commands and agents alike.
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
TEST(InspectorContents, AByteOrderMarkHidesNothing) {
    // These three bytes are the UTF-8 byte-order mark, put before each file's frontmatter or first
    // heading.
    const QByteArray mark = "\xEF\xBB\xBF";
    InspectorFixture f;
    f.open(".claude/agents/tester.md", mark + "---\nname: tester\ntools: [Read, Edit]\n---\n");
    auto* agent = f.content<AgentInspectorContent>();
    ASSERT_TRUE(agent);
    EXPECT_FALSE(agent->noFrontmatter()->isVisibleTo(agent));
    EXPECT_EQ(agent->name()->text(), "tester");
    EXPECT_EQ(texts(agent->toolRows()), (QStringList{"Read", "Edit"}));

    f.open(".claude/skills/pdf/SKILL.md",
           mark +
               "---\nname: pdf\ndescription: Reads PDFs.\nallowed-tools:\n  [Read, Grep]\n---\n");
    auto* skill = f.content<SkillInspectorContent>();
    ASSERT_TRUE(skill);
    EXPECT_EQ(skill->allowedTools()->text(), "Read, Grep");
    EXPECT_FALSE(skill->allToolsAllowed()->isVisibleTo(skill));

    // The "# kinds" line inside the tags list is a YAML comment, so the one tags row holds only
    // "guide, howto".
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
    // "# Project Overview" is 18 characters, and its newline, the blank line, "ab" and the final
    // newline make 23, with the three mark bytes not counted.
    EXPECT_EQ(memory->stats()[1]->value(), "23"); // Chars, the mark left out
}

// Eighty "## Section" headings make the pane tall enough to scroll past 200 pixels, which the
// assertion on the bar's maximum guards.
TEST(InspectorContents, AnEditKeepsRowsAndScrollAndANewFileStartsAtTheTop) {
    InspectorFixture f;
    QByteArray text;
    for (int i = 0; i < 80; ++i)
        text += "## Section " + QByteArray::number(i) + "\n";
    f.open("CLAUDE.md", text);
    auto* memory = f.content<MemoryInspectorContent>();
    const QList<QWidget*> rows = memory->sectionRows();
    ASSERT_EQ(rows.size(), 80);
    QScrollBar* bar = f.view->scrollArea()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 200);
    // The scroll position is set before the edit so the check after it shows whether a refresh
    // resets it.
    bar->setValue(200);

    // Appending text keeps the same memory block and the very same row widgets, so an edit updates
    // in place without moving the scroll.
    f.type(QString::fromUtf8(text) + "more text");
    EXPECT_EQ(f.content<MemoryInspectorContent>(), memory);
    EXPECT_EQ(memory->sectionRows(), rows);
    EXPECT_EQ(bar->value(), 200);

    // Opening another file, even with the same text, starts the pane back at the top.
    f.open("README.md", text);
    EXPECT_EQ(bar->value(), 0);
}

TEST(InspectorContents, ValidationFollowsTheLengthLimits) {
    InspectorFixture f;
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
        // The sections line is 44 characters, so for the 5000 case this adds 4956 x's and the text
        // is exactly 5000 characters, the last length still labelled "Good length".
        f.type(sections + QString(c.length - sections.size(), u'x'));
        auto* validation = f.content<ValidationInspectorSection>();
        EXPECT_EQ(validation->lengthLabel()->text(), c.status) << c.length;
        EXPECT_EQ(validation->barColor(), c.bar) << c.length;
        EXPECT_DOUBLE_EQ(validation->barRatio(), std::min(1.0, c.length / 10000.0));
    }
    f.type(sections);
    auto* validation = f.content<ValidationInspectorSection>();
    EXPECT_EQ(validation->card()->systemImage(), "checkmark.seal");
    EXPECT_FALSE(validation->showsIssues());
    EXPECT_FALSE(validation->showsSuggestions());

    f.type("abcdefg");
    // Seven characters with no section names show a token estimate of one, a warning seal, one
    // issue and four suggestion badges.
    EXPECT_EQ(validation->tokenLabel()->text(), "~1 tokens");
    EXPECT_EQ(validation->card()->systemImage(), "exclamationmark.triangle");
    EXPECT_EQ(validation->issueRows().size(), 1);
    EXPECT_EQ(validation->suggestionBadges().size(), 4);
}

} // namespace
