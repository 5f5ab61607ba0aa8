/*
 * Tests how inspector cards present long texts read from a file, using InspectorFixture for the
 * assistant kinds and a bare window for AssistantRowList. A block-style description must keep its
 * paragraph break, value blocks wrap onto as many lines as their text needs, and a list row cut to
 * one line exposes its whole text through its tooltip and accessible name. The last two tests
 * check that a row list's height follows its content: the empty text's height or one row's height,
 * each plus descenderRoom(), in both directions and over repeated rounds.
 */
#include "inspector_fixture.h"

#include "inspector_views/agent_inspector_content.h"
#include "inspector_views/aider_inspector_content.h"
#include "inspector_views/assistant_row_list.h"
#include "inspector_views/assistant_value_block.h"
#include "inspector_views/copilot_inspector_content.h"
#include "inspector_views/cursor_inspector_content.h"
#include "inspector_views/gemini_inspector_content.h"
#include "inspector_views/settings_inspector_content.h"
#include "inspector_views/skill_inspector_content.h"
#include "inspector_views/slash_command_inspector_content.h"
#include "ui/type_scale.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QHelpEvent>
#include <QToolTip>
#include <QVBoxLayout>

#include <functional>

// Texts read from a file that are longer than a line: descriptions keep their
// paragraphs, values shown as written are shown whole, and a row cut to one
// line still lets its whole text be read.
namespace {

// Numbered words starting at 1, so words(3) is word1, word2, word3; joined, they break only at the
// separator chosen.
QStringList words(int count) {
    QStringList out;
    for (int i = 0; i < count; ++i)
        out.append(QStringLiteral("word%1").arg(i + 1));
    return out;
}

// The tooltip a row of `list` shows when the pointer rests on it.
QString rowToolTip(PaintedList* list, int row) {
    // Hides any tooltip left from an earlier call so isVisible reflects only this event.
    QToolTip::hideText();
    const QPoint at = list->rowRect(row).center();
    // A synthetic tooltip request at the row's centre, with its global position for the tooltip's
    // placement.
    QHelpEvent help(QEvent::ToolTip, at, list->mapToGlobal(at));
    QApplication::sendEvent(list, &help);
    // Empty when the row shows no tooltip.
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

QString accessibleRowName(PaintedList* list, int row) {
    // The row's accessible child is found by the same index as the row; a missing interface or
    // child gives an empty name.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(list);
    if (!face || !face->child(row))
        return {};
    return face->child(row)->text(QAccessible::Name);
}

} // namespace

TEST(InspectorLongTexts, ADescriptionOfTwoParagraphsShowsTwoParagraphs) {
    // The block scalar keeps the blank line, so the value is two paragraphs separated by an empty
    // line.
    const QByteArray frontmatter = "description: |\n"
                                   "  Reviews pull requests.\n"
                                   "\n"
                                   "  Use it before merging.\n";
    struct Case {
        QString path;
        QByteArray text;
        std::function<ElidedLabel*(const InspectorFixture&)> label;
    };
    // Each case pairs a path that selects the kind with a getter for that kind's description
    // label.
    const Case cases[] = {
        {".claude/skills/review/SKILL.md", "---\nname: review\n" + frontmatter + "---\nBody\n",
         [](const InspectorFixture& f) {
             return f.content<SkillInspectorContent>()->descriptionText();
         }},
        {".claude/commands/review.md", "---\n" + frontmatter + "---\nBody\n",
         [](const InspectorFixture& f) {
             return f.content<SlashCommandInspectorContent>()->description();
         }},
        {".claude/agents/review.md", "---\nname: review\n" + frontmatter + "---\nBody\n",
         [](const InspectorFixture& f) {
             return f.content<AgentInspectorContent>()->description();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // A fresh fixture per case, so no card survives from the previous kind.
        InspectorFixture f;
        f.open(c.path, c.text);
        ElidedLabel* label = c.label(f);
        ASSERT_TRUE(label);
        EXPECT_EQ(label->displayedLines(),
                  (QStringList{"Reviews pull requests.", "", "Use it before merging."}));
        // The blank line takes room too: at least three line spacings tall.
        EXPECT_GE(label->height(), 3 * label->fontMetrics().lineSpacing());
        // Shown whole, it needs no tooltip to be read.
        EXPECT_FALSE(label->isElided());
        EXPECT_EQ(label->toolTip(), QString());
    }
}

TEST(InspectorLongTexts, ValuesShownAsWrittenAreShownWhole) {
    // Forty words, far wider than one line.
    const QString long40 = words(40).join(u' ');
    struct Case {
        QString path;
        QByteArray text;
        QString value;
        std::function<AssistantValueBlock*(const InspectorFixture&)> block;
    };
    // Thirty comma-joined words in braces plus a suffix, and a command followed by thirty words.
    const QString glob = QStringLiteral("{") + words(30).join(u',') + QStringLiteral("}/**/*.ts");
    const QString command = QStringLiteral("ruff check ") + words(30).join(u' ');
    const Case cases[] = {
        {".cursor/rules/style.mdc", ("---\ndescription: " + long40 + "\n---\nBody\n").toUtf8(),
         long40,
         [](const InspectorFixture& f) {
             return f.content<CursorInspectorContent>()->descriptionBlock();
         }},
        {".github/instructions/ts.instructions.md",
         ("---\napplyTo: \"" + glob + "\"\n---\nBody\n").toUtf8(), glob,
         [](const InspectorFixture& f) {
             return f.content<CopilotInspectorContent>()->applyToBlock();
         }},
        {".aider.conf.yml", ("lint-cmd: " + command + "\n").toUtf8(), command,
         [](const InspectorFixture& f) { return f.content<AiderInspectorContent>()->lintBlock(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        InspectorFixture f;
        f.open(c.path, c.text);
        AssistantValueBlock* block = c.block(f);
        ASSERT_TRUE(block);
        ASSERT_FALSE(block->isHidden());
        const QStringList lines = block->valueLabel()->displayedLines();
        // More than four lines shows the value was wrapped, not elided.
        EXPECT_GT(lines.size(), 4);
        // Joining the lines with nothing between them gives back the value, so the breaks neither
        // drop nor add characters.
        EXPECT_EQ(lines.join(QString()), c.value);
        // Tall enough for every wrapped line.
        EXPECT_GE(block->valueLabel()->height(),
                  int(lines.size()) * block->valueLabel()->fontMetrics().lineSpacing());
    }
}

TEST(InspectorLongTexts, ALongSettingsEntryCanBeReadWhole) {
    InspectorFixture f;
    const QString rule = QStringLiteral(
        "Bash(docker compose -f docker-compose.yml -f docker-compose.override.yml run --rm "
        "--service-ports web bin/rails db:migrate)");
    const QString tool = QStringLiteral("mcp__github__create_pull_request_review_comment_reply");
    // An allow list with one short entry and two entries too long for a row.
    f.open(".claude/settings.json",
           ("{\"permissions\": {\"allow\": [\"Read\", \"" + rule + "\", \"" + tool + "\"]}}")
               .toUtf8());
    auto* settings = f.content<SettingsInspectorContent>();
    ASSERT_TRUE(settings);
    AssistantRowList* allow = settings->allowList();
    ASSERT_EQ(allow->shownRowCount(), 3);
    // The short row fits, so it shows no tooltip.
    EXPECT_FALSE(allow->isRowCut(0));
    EXPECT_EQ(rowToolTip(allow, 0), QString());
    for (int row : {1, 2}) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(allow->isRowCut(row));
        // A cut row's tooltip is its whole item text.
        EXPECT_EQ(rowToolTip(allow, row), allow->items()[row]);
    }
    // Screen readers get the whole text, not the cut one.
    EXPECT_EQ(accessibleRowName(allow, 1), rule);
    EXPECT_EQ(accessibleRowName(allow, 2), tool);
    // Hides the last tooltip so it does not linger into the checks that follow.
    QToolTip::hideText();

    // The rows of an agent's tools and of a skill's folder are labels of their own.
    f.open(".claude/agents/a.md", ("---\ntools: Read, " + tool + "\n---\n").toUtf8());
    const QList<SymbolLabel*> tools = f.content<AgentInspectorContent>()->toolRows();
    ASSERT_EQ(tools.size(), 2);
    EXPECT_EQ(tools[0]->toolTip(), QString());
    EXPECT_EQ(tools[0]->accessibleName(), "Read");
    EXPECT_TRUE(tools[1]->isCut());
    EXPECT_EQ(tools[1]->toolTip(), tool);
    EXPECT_EQ(tools[1]->accessibleName(), tool);

    const QString script = QStringLiteral("regenerate-every-fixture-of-the-integration-suite.sh");
    // A file beside the skill's definition is listed among its supporting files; the long name
    // forces a cut.
    testsupport::writeFile(f.pathOf(".claude/skills/fix/scripts-" + script), "echo\n");
    f.open(".claude/skills/fix/SKILL.md", "---\nname: fix\ndescription: Fixes.\n---\n");
    const QList<SymbolLabel*> files = f.content<SkillInspectorContent>()->supportingFiles();
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files[0]->isCut());
    EXPECT_EQ(files[0]->toolTip(), "scripts-" + script);
    EXPECT_EQ(files[0]->accessibleName(), "scripts-" + script);
}

// Going from "none found" to one row kept the empty text's height and cut the
// row's descenders; going back left a gap.
TEST(InspectorLongTexts, AListOfOneRowIsAsTallAsItsRow) {
    // Each case has a text with no reference, one with exactly one, and a getter for the list.
    struct Case {
        QString path;
        QByteArray none;
        QByteArray one;
        std::function<AssistantRowList*(const InspectorFixture&)> list;
    };
    const Case cases[] = {
        {".cursor/rules/r.mdc", "---\ndescription: Docs\n---\nNo references.\n",
         "---\ndescription: Docs\n---\nSee @docs/my_guide.py\n",
         [](const InspectorFixture& f) {
             return f.content<CursorInspectorContent>()->referenceList();
         }},
        {"GEMINI.md", "# Memory\n", "# Memory\nSee @./docs/my_guide.py\n",
         [](const InspectorFixture& f) {
             return f.content<GeminiInspectorContent>()->importList();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        InspectorFixture f;
        f.open(c.path, c.none);
        AssistantRowList* list = c.list(f);
        ASSERT_TRUE(list);
        // The empty text uses the caption font, while a row is as tall as the taller of its font
        // and its symbol.
        const int emptyHeight = QFontMetrics(textFont(TextStyle::caption)).height();
        const int rowHeight =
            std::max(QFontMetrics(list->look().font).height(), list->look().symbolFont.pixelSize());
        EXPECT_TRUE(list->showsEmptyText());
        EXPECT_EQ(list->height(), emptyHeight + list->descenderRoom());

        // A second round checks that nothing left over from the first changes the heights.
        for (int round = 0; round < 2; ++round) {
            f.type(QString::fromUtf8(c.one));
            ASSERT_EQ(list->items().size(), 1);
            EXPECT_EQ(list->height(), rowHeight + list->descenderRoom());
            EXPECT_EQ(list->rowRect(0).height(), rowHeight);

            f.type(QString::fromUtf8(c.none));
            EXPECT_TRUE(list->showsEmptyText());
            EXPECT_EQ(list->height(), emptyHeight + list->descenderRoom());
        }

        // Opening a file with one reference is the same.
        f.open(c.path, c.one);
        EXPECT_EQ(c.list(f)->height(), rowHeight + c.list(f)->descenderRoom());
    }
}

// The same with a row font much taller than the empty text's, whatever fonts
// the machine has.
TEST(InspectorLongTexts, AListFollowsItsRowsHeightFromNoneToOneAndBack) {
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    AssistantRowLook look;
    look.symbol = QStringLiteral("doc");
    look.symbolFont = textFont(TextStyle::caption2);
    look.font = monospacedFont(24);
    auto* list = new AssistantRowList(look, &window);
    list->setEmptyText(QStringLiteral("No @file references found"));
    column->addWidget(list);
    column->addStretch(1);
    window.resize(300, 400);
    window.show();
    // Lets the window's first layout finish before heights are read.
    InspectorFixture::settle();

    const int emptyHeight = QFontMetrics(textFont(TextStyle::caption)).height();
    const int rowHeight = QFontMetrics(look.font).height();
    ASSERT_GT(rowHeight, emptyHeight);
    EXPECT_EQ(list->height(), emptyHeight + list->descenderRoom());
    for (int round = 0; round < 2; ++round) {
        // One item replaces the empty text; the height must grow to the row's.
        list->setItems({QStringLiteral("@docs/my_guide.py")});
        InspectorFixture::settle();
        EXPECT_EQ(list->height(), rowHeight + list->descenderRoom());
        // An empty list brings the empty text back at its own height.
        list->setItems({});
        InspectorFixture::settle();
        EXPECT_EQ(list->height(), emptyHeight + list->descenderRoom());
    }
}
