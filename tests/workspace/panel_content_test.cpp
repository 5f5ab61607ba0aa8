/*
 * Tests the snippet panels at three levels: the literal, category-bound name filter of
 * PanelContent, the content panelContent gives each assistant, and what applying a chip does to an
 * EditorState buffer. Most checks are tables walked case by case. Header and category symbols are
 * checked against the names listed in resources/symbols.txt, found relative to this source file.
 * The action tests open real files in a temporary home, so line endings and cursor positions come
 * from EditorState itself.
 */
#include "workspace/panel_content.h"

#include "platform/text.h"
#include "snippets/aider_snippet.h"
#include "snippets/codex_snippet.h"
#include "snippets/snippet_text.h"
#include "support/test_support.h"
#include "workspace/editor_state.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace {

// Maps the row indices returned by filtered to snippet names in the same order, so the comparisons
// also check ordering.
QStringList names(const PanelContent& content, const QList<int>& rows) {
    QStringList result;
    for (int row : rows)
        result.append(content.snippets[row].row.name);
    return result;
}

// Linear search by title, first match wins; -1 when no category has that title.
int categoryNamed(const PanelContent& content, const QString& title) {
    for (int i = 0; i < content.categories.size(); ++i) {
        if (content.categories[i].title == title)
            return i;
    }
    return -1;
}

} // namespace

TEST(SnippetFilter, SearchesNamesLiterallyWithinTheSelectedCategory) {
    const PanelContent codex = codexSnippetsPanelContent();
    const int commands = categoryNamed(codex, QStringLiteral("Commands"));
    const int rules = categoryNamed(codex, QStringLiteral("Rules"));
    // A single space lists all three commands because each name holds one space, while two spaces
    // match none: the search text is neither trimmed nor split into words.
    const struct {
        int category;
        QString search;
        QStringList listed;
    } cases[] = {
        {commands, QString(), {"Command List", "NPM Script", "Build Command"}},
        {commands, QStringLiteral(" "), {"Command List", "NPM Script", "Build Command"}},
        {commands, QStringLiteral("  "), {}},
        // The content of "Command List" holds "npm run build": only names count.
        {commands, QStringLiteral("build"), {"Build Command"}},
        {commands, QStringLiteral("BUILD"), {"Build Command"}},
        {commands, QStringLiteral("Do This"), {}},
        // Switching the category keeps the search text, which now finds nothing.
        {rules, QStringLiteral("build"), {}},
        {rules, QStringLiteral("this"), {"Do This", "Don't Do This", "Prefer This"}},
        // Never a pattern: the dot is a dot.
        {commands, QStringLiteral("."), {}},
        {commands, QStringLiteral("Build Command "), {}},
    };
    // The search text is streamed into the failure message so the failing case can be told apart.
    for (const auto& c : cases) {
        EXPECT_EQ(names(codex, codex.filtered(c.category, c.search)), c.listed)
            << c.search.toStdString();
    }

    // Claude Code: "All" lists everything; ids are not searched.
    const PanelContent claude = claudeSnippetsPanelContent();
    // The "All" category lists all nine Claude snippets when the search is empty.
    EXPECT_EQ(claude.filtered(claude.allCategory, QString()).size(), 9);
    EXPECT_EQ(names(claude, claude.filtered(claude.allCategory, QStringLiteral("block"))),
              QStringList{"Code Block"});
    EXPECT_EQ(names(claude, claude.filtered(claude.allCategory, QStringLiteral("LINK"))),
              QStringList{"Link"});
    // Searching inside a single category ignores matches that exist only in other categories.
    EXPECT_EQ(names(claude, claude.filtered(categoryNamed(claude, QStringLiteral("Code Blocks")),
                                            QStringLiteral("list"))),
              QStringList{});

    // Accents match whether composed or decomposed, on either side.
    EXPECT_TRUE(
        snippetNameMatches(QStringLiteral("R\u00e9sum\u00e9"), QStringLiteral("E\u0301SU")));
    // Both sides are normalised before comparing, so a composed "é" matches "e" plus a combining
    // accent and the other way round.
    EXPECT_TRUE(
        snippetNameMatches(QStringLiteral("Re\u0301sume\u0301"), QStringLiteral("\u00c9s")));
    // Accents are normalised but not stripped: a plain "e" does not match "é".
    EXPECT_FALSE(snippetNameMatches(QStringLiteral("Resume"), QStringLiteral("\u00e9")));
}

TEST(PanelContent, EachAssistantOpensOnItsCategoryWithItsStrip) {
    using Look = PanelContent::Look;
    const struct {
        PanelType type;
        QString title;
        QString initial;
        qsizetype rows;
        QString caption;
        qsizetype chips;
        Look look;
    } cases[] = {
        {PanelType::claude, "Snippets", "All", 9, "Full Sections", 6, Look::claude},
        {PanelType::skill, "Skill Snippets", "Frontmatter", 14, "Skill Templates", 6, Look::skill},
        {PanelType::codex, "Codex Snippets", "Sections", 11, "Full Sections", 6,
         Look::assistantSections},
        {PanelType::gemini, "Gemini Snippets", "Sections", 11, "Full Sections", 5,
         Look::assistantSections},
        {PanelType::cursor, "Cursor Snippets", "Frontmatter", 11, "Rule Templates", 6,
         Look::assistantTemplates},
        {PanelType::copilot, "Copilot Snippets", "Guidelines", 9, "Full Sections", 5,
         Look::assistantSections},
        {PanelType::windsurf, "Windsurf Snippets", "Rules", 9, "Rule Templates", 5,
         Look::assistantTemplates},
        {PanelType::aider, "Aider Snippets", "Config", 10, "Config Templates", 4,
         Look::assistantTemplates},
    };
    // The path is built from __FILE__, so the test needs the source tree in place at run time.
    QFile file(QFileInfo(QStringLiteral(__FILE__)).absolutePath() +
               QStringLiteral("/../../resources/symbols.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QSet<QString> mapped;
    // Keeps the first whitespace-separated field of each line as a known symbol name;
    // SectionSkipEmpty skips leading spaces.
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n'))
        mapped.insert(line.section(u' ', 0, 0, QString::SectionSkipEmpty));
    for (const auto& c : cases) {
        const PanelContent content = panelContent(c.type);
        SCOPED_TRACE(c.title.toStdString());
        EXPECT_EQ(content.type, c.type);
        EXPECT_EQ(content.look, c.look);
        EXPECT_EQ(content.title, c.title);
        // QList::value returns a default category if initialCategory is out of range, so a bad
        // index fails the comparison instead of crashing.
        EXPECT_EQ(content.categories.value(content.initialCategory).title, c.initial);
        EXPECT_EQ(content.snippets.size(), c.rows);
        EXPECT_EQ(content.stripCaption, c.caption);
        EXPECT_EQ(content.chips.size(), c.chips);
        // The Claude Code list stays blank when nothing matches.
        EXPECT_EQ(content.showsEmptyMessage, c.type != PanelType::claude);
        // The header symbol must always be mapped, while a category may leave its symbol empty.
        EXPECT_TRUE(mapped.contains(content.headerSymbol)) << content.headerSymbol.toStdString();
        for (const PanelContent::Category& category : content.categories)
            EXPECT_TRUE(category.symbol.isEmpty() || mapped.contains(category.symbol))
                << category.symbol.toStdString();
    }
}

// The actions reach the buffer as each strip promises; the state's own rules
// (clamping, graphemes, line endings) are covered with EditorState.
class PanelActionTest : public ::testing::Test {
protected:
    // Settings are cleared before the home and state exist; TearDown destroys the state first and
    // the home next, so the state never outlives its directory.
    void SetUp() override {
        testsupport::clearSettings();
        home = std::make_unique<testsupport::TempHome>();
        state = std::make_unique<EditorState>();
    }
    void TearDown() override {
        state.reset();
        home.reset();
        testsupport::clearSettings();
    }
    void open(const QString& name, const QByteArray& text) {
        // writeFile returns the path it wrote, which becomes the selected file.
        state->selectFile(FileItem::make(testsupport::writeFile(home->path() + u'/' + name, text)));
    }
    std::unique_ptr<testsupport::TempHome> home;
    std::unique_ptr<EditorState> state;
};

TEST_F(PanelActionTest, SectionsInsertWithABlankLineAndTemplatesReplaceTheText) {
    open(QStringLiteral("copilot-instructions.md"), "");
    const PanelContent copilot = copilotSnippetsPanelContent();
    // The first Copilot chip is a section: it goes into the empty file followed by a blank line,
    // and the cursor ends after it.
    copilot.chips.first().apply(*state);
    const QString expected = QStringLiteral(
        "We use Bazel for managing our Java dependencies, not Maven, so\nwhen talking about "
        "Java packages, always give me instructions\nand code samples that use Bazel.\n\n");
    EXPECT_EQ(state->editorContent(), expected);
    // The expected text is ASCII, so its length equals the cursor position in graphemes.
    EXPECT_EQ(state->cursorPosition(), expected.size());

    // A CRLF file checks that a template replaces the whole text and keeps the file's line
    // endings.
    open(QStringLiteral("rule.mdc"), "old\r\ntext\r\n");
    const PanelContent cursor = cursorSnippetsPanelContent();
    cursor.chips.first().apply(*state);
    EXPECT_TRUE(state->editorContent().startsWith(QStringLiteral("---\r\ndescription: General")));
    EXPECT_FALSE(state->editorContent().contains(QStringLiteral("old")));
    // Matches any line feed not preceded by a carriage return; the replaced text starts with
    // "---", so a leading bare line feed cannot slip past.
    EXPECT_FALSE(state->editorContent().contains(QRegularExpression(QStringLiteral("[^\r]\n"))));
    // A template leaves the cursor at the end of the new text, counted in graphemes.
    EXPECT_EQ(state->cursorPosition(), textutil::graphemeCount(state->editorContent()));
    EXPECT_TRUE(state->hasUnsavedChanges());

    // Aider's configuration templates replace a conventions file too.
    open(QStringLiteral("CONVENTIONS.md"), "# Conventions\n");
    // The third Aider chip is a configuration template; its text ends on the test-cmd line with no
    // final newline.
    aiderSnippetsPanelContent().chips.at(2).apply(*state);
    EXPECT_TRUE(state->editorContent().endsWith(QStringLiteral("\ntest-cmd: \"pytest -v\"")));
}
