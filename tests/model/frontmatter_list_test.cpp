/*
 * Tests how frontmatterList reads a key's value as a list of texts from the block between two
 * marker lines, and how frontmatteryaml::editList rewrites a key's lines so they hold a given
 * list. Each test runs a table of cases or a small lambda against one entry point and names the
 * failing case with its what text. Reading gives std::nullopt whenever the value is not a flat
 * list of texts. Comma-separated text is read or written only when
 * FrontmatterListText::commaSeparated is passed. Editing works on the key's lines alone, split at
 * each line break, and the result is joined back for comparison.
 */
#include "model/frontmatter.h"

#include <gtest/gtest.h>

namespace {

TEST(FrontmatterList, ReadsBlockAndFlowListsAndNothingElse) {
    // items is std::nullopt where the value must not be read as a list at all, which is a
    // different result from an empty QStringList.
    struct Case {
        const char* what;
        QString content;
        QString key;
        std::optional<QStringList> items;
    };
    // Among these cases, an empty list comes only from []. Duplicate keys take the last line's
    // list, and equal items are each kept rather than merged. A key indented under another key
    // gives no list, and so do a mapping, a nested list, an unclosed bracket and text after the
    // closing bracket.
    const QList<Case> cases{
        {"block list", "---\ntools:\n  - Read\n  - Grep\n---\nbody", "tools",
         QStringList{"Read", "Grep"}},
        {"block list at the key's indent", "---\ntools:\n- Read\n- \"Bash(git *)\"\n---\n", "tools",
         QStringList{"Read", "Bash(git *)"}},
        {"block list ends at the next key", "---\ntools:\n  - Read\nmodel: opus\n---\n", "tools",
         QStringList{"Read"}},
        {"blank lines inside a block list", "---\ntools:\n  - Read\n\n  - Edit\n---\n", "tools",
         QStringList{"Read", "Edit"}},
        {"flow list with quotes", "---\ntools: [Read, \"Grep\", 'Bash(a, b)']\n---\n", "tools",
         QStringList{"Read", "Grep", "Bash(a, b)"}},
        {"empty flow list", "---\ntools: []\n---\n", "tools", QStringList{}},
        {"empty items are left out", "---\ntools: [a, , b,]\n---\n", "tools",
         QStringList{"a", "b"}},
        {"equal items each kept", "---\ntools:\n  - Read\n  - Read\n---\n", "tools",
         QStringList{"Read", "Read"}},
        {"CR LF lines", "---\r\ntools:\r\n  - Read\r\n  - Edit\r\n---\r\n", "tools",
         QStringList{"Read", "Edit"}},
        {"a plain value is no list", "---\ntools: Read, Grep\n---\n", "tools", std::nullopt},
        {"an empty value without items", "---\ntools:\nmodel: x\n---\n", "tools", std::nullopt},
        {"keys are case-sensitive", "---\nTools: [a]\n---\n", "tools", std::nullopt},
        {"no block", "tools: [a]\n", "tools", std::nullopt},
        {"unclosed block", "---\ntools: [a]\n", "tools", std::nullopt},
        {"the last line of the key wins", "---\ntools: [a]\ntools: [b, c]\n---\n", "tools",
         QStringList{"b", "c"}},
        {"an indented key is no key", "---\nmetadata:\n  tools: [a]\n---\n", "tools", std::nullopt},
        {"quoted items lose their escapes", "---\ntools:\n  - \"Bash(echo \\\"x\\\")\"\n---\n",
         "tools", QStringList{"Bash(echo \"x\")"}},
        {"after a byte-order mark", QChar(0xfeff) + QString("---\ntools: [a]\n---\n"), "tools",
         QStringList{"a"}},
        {"lines after the block are not read", "---\nname: x\n---\ntools:\n  - Read\n", "tools",
         std::nullopt},
        {"flow list on the next line", "---\ntools:\n  [ \"read\", \"edit\" ]\n---\n", "tools",
         QStringList{"read", "edit"}},
        {"flow list over lines", "---\ntools: [\n  a,  # first\n  'b, c'\n]\nx: 1\n---\n", "tools",
         QStringList{"a", "b, c"}},
        {"comment lines between items",
         "---\ntools:\n  # file tools\n  - read\n# more\n  - edit\n---\n", "tools",
         QStringList{"read", "edit"}},
        {"comments after items", "---\ntools: # two\n  - read # file\n  - \"a # b\" # c\n---\n",
         "tools", QStringList{"read", "a # b"}},
        {"an item over two lines", "---\ntools:\n  - Bash(git\n    log)\n  - Read\n---\n", "tools",
         QStringList{"Bash(git log)", "Read"}},
        {"a list of lists is no list of texts", "---\ntools:\n  - [a, b]\n---\n", "tools",
         std::nullopt},
        {"a list of mappings is no list of texts", "---\ntools:\n  - name: a\n---\n", "tools",
         std::nullopt},
        {"a mapping is no list", "---\ntools:\n  read: yes\n---\n", "tools", std::nullopt},
        {"an unclosed bracket is no list", "---\ntools: [a, b\n---\n", "tools", std::nullopt},
        {"text after the bracket is no list", "---\ntools: [beta] tools\n---\n", "tools",
         std::nullopt},
    };
    // EXPECT_EQ compares the optionals whole, so a case expecting std::nullopt fails on any list,
    // even an empty one.
    for (const Case& c : cases)
        EXPECT_EQ(frontmatterList(c.content, c.key), c.items) << c.what;
}

// The same plain text gives a list only in comma-separated mode, where it is split at commas and
// trimmed.
TEST(FrontmatterList, CommaSeparatedTextWhereTheFileSaysSo) {
    const auto globs = [](const QString& content) {
        return frontmatterList(content, "globs", FrontmatterListText::commaSeparated);
    };
    // "*.ts, *.tsx" splits at the comma into two trimmed globs.
    EXPECT_EQ(globs("---\nglobs: *.ts, *.tsx\n---\n"), (QStringList{"*.ts", "*.tsx"}));
    // The quotes come off before the split, the comment after them is left out, and the empty
    // piece between the two commas is dropped.
    EXPECT_EQ(globs("---\nglobs: \"src/**, ,lib/**\" # both\n---\n"),
              (QStringList{"src/**", "lib/**"}));
    // A flow list is still read as a flow list in this mode, so its quoted item keeps its comma.
    EXPECT_EQ(globs("---\nglobs: [\"a, b\"]\n---\n"), (QStringList{"a, b"}));
    // An empty value or a boolean gives no list even in comma-separated mode.
    EXPECT_EQ(globs("---\nglobs:\n---\n"), std::nullopt);
    EXPECT_EQ(globs("---\nglobs: true\n---\n"), std::nullopt);
    // Without the mode argument, the same plain text is no list, as in the first test.
    EXPECT_EQ(frontmatterList("---\nglobs: *.ts, *.tsx\n---\n", "globs"), std::nullopt);
}

// A tick adds one item and an untick takes one out, in the list's own
// layout; every other character of the key's lines stays.
TEST(FrontmatterList, EditsOneItemInTheListsOwnLayout) {
    // lines holds the key's lines joined by line breaks. items is the list they should hold
    // afterward. edited is the expected joined text, or std::nullopt where no edit may be made.
    struct Case {
        const char* what;
        QString lines;
        QStringList items;
        std::optional<QString> edited;
    };
    // Mixes comment lines between items with plain, double-quoted and single-quoted items. The
    // first case shows that an added item takes the quotation marks of the last one, here 'Edit'.
    const QString block =
        "tools:\n  # shell\n  - Bash\n  - \"Read\"  # files\n  # search\n  - 'Grep'";
    // A flow list over lines, with a comment after an item and a comment line of its own. Taking
    // out Bash takes "# shell" with it, while "# files" stays even when every item around it goes.
    const QString lines = "tools: [\n  Bash,   # shell\n  # files\n  'Read',\n  Glob\n]";
    // In a one-line flow list, taking out an item deletes it with one separator next to it. An
    // added item copies the list's own separator and keeps a trailing comma last. An item like
    // Bash(a, b) is written in double quotes. Reordering moves whole lines, and the same items in
    // the same order leave the lines untouched. An empty item list, plain text or a mapping give
    // std::nullopt.
    const QList<Case> cases{
        {"block: one added after the last, in its quotation marks",
         block,
         {"Bash", "Read", "Grep", "Edit"},
         block + "\n  - 'Edit'"},
        {"block: one taken out with its line",
         block,
         {"Bash", "Grep"},
         "tools:\n  # shell\n  - Bash\n  # search\n  - 'Grep'"},
        {"block: the first taken out",
         block,
         {"Read", "Grep"},
         "tools:\n  # shell\n  - \"Read\"  # files\n  # search\n  - 'Grep'"},
        {"block at the key's column", "tools:\n- a\n- b", {"a", "b", "c"}, "tools:\n- a\n- b\n- c"},
        {"block: an item over two lines goes whole",
         "tools:\n  - Bash(git\n    log)\n  - Read",
         {"Read"},
         "tools:\n  - Read"},
        {"flow: one added",
         "tools: [Bash, \"Read\"]  # both",
         {"Bash", "Read", "Edit"},
         "tools: [Bash, \"Read\", \"Edit\"]  # both"},
        {"flow: the first taken out",
         "tools: [Bash, \"Read\"]  # both",
         {"Read"},
         "tools: [\"Read\"]  # both"},
        {"flow: the last taken out",
         "tools: [Bash, \"Read\", x]",
         {"Bash", "Read"},
         "tools: [Bash, \"Read\"]"},
        {"flow: its own separator", "tools: [a,b]", {"a", "b", "c"}, "tools: [a,b,c]"},
        {"flow: a trailing comma stays", "tools: [a, b,]", {"a", "b", "c"}, "tools: [a, b, c,]"},
        {"flow: into an empty list", "tools: []  # none yet", {"a"}, "tools: [a]  # none yet"},
        {"flow: a tool that needs quotes",
         "tools: [a]",
         {"a", "Bash(a, b)"},
         "tools: [a, \"Bash(a, b)\"]"},
        {"flow over lines: a line added",
         lines,
         {"Bash", "Read", "Glob", "Edit"},
         "tools: [\n  Bash,   # shell\n  # files\n  'Read',\n  Glob,\n  Edit\n]"},
        {"flow over lines: the last taken out with its line alone",
         lines,
         {"Bash", "Read"},
         "tools: [\n  Bash,   # shell\n  # files\n  'Read',\n]"},
        {"flow over lines: the first taken out with its comment",
         lines,
         {"Read", "Glob"},
         "tools: [\n  # files\n  'Read',\n  Glob\n]"},
        {"flow over lines: the only one left keeps its comment",
         lines,
         {"Bash"},
         "tools: [\n  Bash,   # shell\n  # files\n]"},
        {"flow over lines with a trailing comma",
         "tools: [\n  a,\n  b,\n]",
         {"a", "b", "c"},
         "tools: [\n  a,\n  b,\n  c,\n]"},
        {"flow over lines, commas leading: a comment between stays",
         "tools: [\n  a  # first, of two\n  , b\n]",
         {"a"},
         "tools: [\n  a  # first, of two\n]"},
        {"flow over some lines: a comment between stays on its line",
         "tools: [a, # first\n  b]",
         {"a"},
         "tools: [a # first\n  ]"},
        {"flow over some lines: the comment of the one that goes stays",
         "tools: [a, b, # second\n  c]",
         {"a", "c"},
         "tools: [a,  # second\n  c]"},
        {"all replaced", "tools: [a, b]", {"c"}, "tools: [c]"},
        {"moved to the end", "tools:\n  - a\n  - b", {"b", "a"}, "tools:\n  - b\n  - a"},
        {"the same items: nothing changes", block, {"Bash", "Read", "Grep"}, block},
        {"no items: no list", block, {}, std::nullopt},
        {"a text is no list", "tools: a, b", {"a"}, std::nullopt},
        {"a mapping is no list", "tools:\n  a: b", {"a"}, std::nullopt},
    };
    for (const Case& c : cases) {
        // Splitting at each line break gives editList one entry per line. Joining the result the
        // same way lets a whole expected text be compared.
        const std::optional<QStringList> edited =
            frontmatteryaml::editList(c.lines.split(u'\n'), c.items);
        // A refused edit stays std::nullopt instead of being joined, so it matches only a case
        // that expects no edit.
        EXPECT_EQ(edited ? std::optional(edited->join(u'\n')) : std::nullopt, c.edited) << c.what;
    }
}

// In comma-separated mode the value stays one line of text. Items are joined with a comma and a
// space, quotation marks around the value are kept, and a trailing comment stays where it is.
TEST(FrontmatterList, EditsACommaSeparatedTextWhereTheFileSaysSo) {
    // The single line goes in as a one-element list, and an edit is joined back into one text.
    const auto edit = [](const QString& line, const QStringList& items) {
        const auto edited =
            frontmatteryaml::editList({line}, items, FrontmatterListText::commaSeparated);
        return edited ? std::optional(edited->join(u'\n')) : std::nullopt;
    };
    // Grep goes after Read, in front of the spaces and the comment.
    EXPECT_EQ(edit("tools: Bash, Read  # two", {"Bash", "Read", "Grep"}),
              "tools: Bash, Read, Grep  # two");
    // Taking out Bash leaves Read alone, with no separator left over, whatever spacing the text
    // had.
    EXPECT_EQ(edit("tools: Bash,Read", {"Read"}), "tools: Read");
    EXPECT_EQ(edit("tools: Bash, Read", {"Bash"}), "tools: Bash");
    EXPECT_EQ(edit("tools: Bash, Read", {"Read", "Grep"}), "tools: Read, Grep");
    // In quotation marks, with their escapes; a comment after them stays.
    EXPECT_EQ(edit("tools: \"Bash, Read\"", {"Bash"}), "tools: \"Bash\"");
    EXPECT_EQ(edit("tools: 'Bash' # mine", {"Bash", "Read"}), "tools: 'Bash, Read' # mine");
    // Single quotes double an apostrophe, while double quotes escape a quotation mark with a
    // backslash.
    EXPECT_EQ(edit("tools: 'a'", {"a", "it's"}), "tools: 'a, it''s'");
    EXPECT_EQ(edit("tools: \"a\"", {"a", "say \"hi\""}), "tools: \"a, say \\\"hi\\\"\"");
    // An empty single-quoted value takes its first item inside the quotes.
    EXPECT_EQ(edit("tools: ''", {"a"}), "tools: 'a'");
    // Without a value, the first item goes after the colon, before a comment.
    EXPECT_EQ(edit("tools:", {"a"}), "tools: a");
    EXPECT_EQ(edit("tools: # none", {"a"}), "tools: a # none");
    // What a text cannot hold is no edit of it.
    EXPECT_EQ(edit("tools: Bash", {"Bash", "a, b"}), std::nullopt);
    EXPECT_EQ(edit("tools: 'Bash'", {"Bash", "a, b"}), std::nullopt);
    // An empty piece between commas, text after the closing quote, or a quoted value over two
    // lines also refuses the edit.
    EXPECT_EQ(edit("tools: Bash, , Read", {"Bash"}), std::nullopt);
    EXPECT_EQ(edit("tools: 'Bash' more", {"Read"}), std::nullopt);
    EXPECT_EQ(frontmatteryaml::editList({"tools: 'Bash,", "  Read'"}, {"Bash"},
                                        FrontmatterListText::commaSeparated),
              std::nullopt);
}

} // namespace
