/*
 * Tests parseFrontmatter: where it finds the block between marker lines, what body it leaves, and
 * how it reads keys, plain, quoted and block values, comments, indented lines and the hooks block.
 * Each parse is printed with show() as one line and compared with an expected text, so one case
 * states the whole dictionary and the body together. Further tests cover frontmatterLayout's
 * byteOrderMark flag, frontmatterHasHooks, describeFrontmatterValue, and frontmatterEntry, whose
 * output is parsed back to check that it reads as the value written.
 */
#include "model/frontmatter.h"

#include <gtest/gtest.h>

namespace {

// A dictionary as one line, keys in order: name="a"; flag=true; hooks={k="v"}.
QString show(const FrontmatterValue& value);

// Walks the dictionary in its own iteration order. The expected texts put keys in sorted order,
// for example description before name even where name comes first in the content.
QString show(const Frontmatter& dictionary) {
    QStringList parts;
    for (auto it = dictionary.cbegin(); it != dictionary.cend(); ++it)
        parts.append(it.key() + u'=' + show(*it));
    return parts.join(QStringLiteral("; "));
}

// Booleans print bare, texts in double quotes with their inner characters unescaped, and
// dictionaries recursively in braces; anything else prints as [list].
QString show(const FrontmatterValue& value) {
    if (value.isBool())
        return value.boolValue() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.isText())
        return u'"' + value.text() + u'"';
    if (value.isDictionary())
        return u'{' + show(value.dictionary()) + u'}';
    return QStringLiteral("[list]");
}

// A missing block prints as none, while an empty dictionary prints as the empty string.
QString show(const std::optional<Frontmatter>& frontmatter) {
    return frontmatter ? show(*frontmatter) : QStringLiteral("none");
}

// frontmatter is none where no block is found; body is what result.body() must return.
struct Case {
    const char* what;
    QString content;
    QString frontmatter; // as show() writes it
    QString body;
};

// Checks both the printed dictionary and the body of each parse, naming the case in either
// failure.
void expectCases(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        const FrontmatterParseResult result = parseFrontmatter(c.content);
        EXPECT_EQ(show(result.frontmatter), c.frontmatter) << c.what;
        EXPECT_EQ(result.body(), c.body) << c.what;
    }
}

} // namespace

// A block counts only when its first non-blank line is exactly three dashes, trimmed of spaces and
// tabs, and a second such line closes it; otherwise the whole text is the body. Blank lines right
// after the block are dropped from the body, but a line of spaces is kept. A block with no key
// lines gives none, yet its lines still leave the body.
TEST(Frontmatter, FindsTheBlockOnlyBetweenTwoMarkerLines) {
    expectCases({
        {"no block", "Hello\n", "none", "Hello\n"},
        {"heading first", "# Title\n---\na: 1\n---\n", "none", "# Title\n---\na: 1\n---\n"},
        {"simple", "---\nname: a\n---\nHello\n", "name=\"a\"", "Hello\n"},
        {"nothing after the block", "---\nname: a\n---", "name=\"a\"", ""},
        {"empty block", "---\n---\nBody", "none", "Body"},
        {"no closing marker", "---\nname: a\n", "none", "---\nname: a\n"},
        {"blank lines first", "\n\n---\nname: a\n---\nB", "name=\"a\"", "B"},
        {"spaces around markers", "  ---\t\nname: a\n --- \nB", "name=\"a\"", "B"},
        {"four dashes are text", "---\n----\nname: a\n---\nB", "name=\"a\"", "B"},
        {"dashes with text are text", "---\n--- x\nname: a\n---\nB", "name=\"a\"", "B"},
        {"blank lines after the block dropped", "---\na: 1\n---\n\n\nB\n", "a=\"1\"", "B\n"},
        {"a line of spaces stays", "---\na: 1\n---\n   \nB", "a=\"1\"", "   \nB"},
        {"block without keys", "---\nno colon here\n---\nBody", "none", "Body"},
        // One break per CR LF, so the body keeps single breaks (as "\n").
        {"CR LF", "---\r\nname: a\r\ntools: x\r\n---\r\nOne\r\nTwo\r\n", "name=\"a\"; tools=\"x\"",
         "One\nTwo\n"},
    });
}

// A key line splits at its first colon. A # starts a comment only after a space or tab. Only an
// unquoted true or false, in any case, becomes a boolean. For user-invocable, yes and a quoted
// 'true' both read as false.
TEST(Frontmatter, ReadsKeysAndValuesLineByLine) {
    expectCases({
        {"colons stay in the value", "---\nurl: x:y\n---\n", "url=\"x:y\"", ""},
        {"empty key", "---\n: v\n---\n", "=\"v\"", ""},
        {"line without colon ignored", "---\njust text\na: 1\n---\n", "a=\"1\"", ""},
        {"comment left out", "---\na: b # note\nc: d\t# tab\n---\n", "a=\"b\"; c=\"d\"", ""},
        {"only a comment", "---\na: # note\n---\n", "a=\"\"", ""},
        {"sign inside a word", "---\na: C# and F#\nb: x#y\n---\n", "a=\"C# and F#\"; b=\"x#y\"",
         ""},
        {"comment ends a value over lines", "---\na: one\n  two # note\n  three\n---\n",
         "a=\"one two\"", ""},
        {"later key wins", "---\na: 1\na: 2\n---\n", "a=\"2\"", ""},
        {"empty value", "---\na:\n---\n", "a=\"\"", ""},
        {"TRUE", "---\na: TRUE\nb: false\n---\n", "a=true; b=false", ""},
        {"yes is text", "---\na: yes\n---\n", "a=\"yes\"", ""},
        {"quoted true is text", "---\na: \"true\"\n---\n", "a=\"true\"", ""},
        {"boolean key yes", "---\nuser-invocable: yes\n---\n", "user-invocable=false", ""},
        {"boolean key quoted", "---\nuser-invocable: 'true'\n---\n", "user-invocable=false", ""},
        {"boolean key True", "---\ndisable-model-invocation: True\n---\n",
         "disable-model-invocation=true", ""},
        {"apostrophes", "---\nname: 'my-skill'\n---\n", "name=\"my-skill\"", ""},
        {"mixed quotes stay", "---\nname: \"x'\n---\n", "name=\"\"x'\"", ""},
        {"lone quotation mark", "---\nname: \"\n---\n", "name=\"\"", ""},
        {"escapes undone", "---\nd: \"a\\nb\"\n---\n", "d=\"a\nb\"", ""},
    });
}

TEST(Frontmatter, ReadsQuotedValuesAsYamlDoes) {
    expectCases({
        {"double quotes", "---\ndescription: \"Use when: the user says \\\"deck\\\"\"\n---\n",
         "description=\"Use when: the user says \"deck\"\"", ""},
        {"backslash and tab", "---\nd: \"C:\\\\dir\\tx\"\n---\n", "d=\"C:\\dir\tx\"", ""},
        {"code points", "---\nd: \"\\x41\\u00e9\\U0001F680\"\n---\n", "d=\"Aé🚀\"", ""},
        {"single quotes", "---\ndescription: 'tomorrow''s plan'\n---\n",
         "description=\"tomorrow's plan\"", ""},
        {"backslash stays in single quotes", "---\nd: 'a\\nb'\n---\n", "d=\"a\\nb\"", ""},
        {"comment after the quotes", "---\nd: \"a # b\" # note\n---\n", "d=\"a # b\"", ""},
        {"over two lines", "---\nd: \"one\n  two\"\nname: n\n---\n", "d=\"one two\"; name=\"n\"",
         ""},
        {"empty line is a break", "---\nd: 'one\n\n  two'\n---\n", "d=\"one\ntwo\"", ""},
        {"escaped line break joins", "---\nd: \"one\\\n  two\"\n---\n", "d=\"onetwo\"", ""},
        // Not valid YAML: read as written, without the outer marks.
        {"unknown escape", "---\nd: \"a\\qb\"\n---\n", "d=\"a\\qb\"", ""},
        {"unclosed", "---\nd: \"abc\n---\n", "d=\"\"abc\"", ""},
        {"text after the quotes", "---\nd: 'it's'\n---\n", "d=\"it's\"", ""},
    });
}

TEST(Frontmatter, ReadsBlockScalarsWithTheirChomping) {
    // The single trailing empty line tells the chomping styles apart: clip keeps one final break,
    // strip none, keep both.
    const QString lines = "  First line\n  Use when: asked\n\n";
    // > folds lines into spaces except around empty or more indented lines. A digit after the
    // indicator sets the indentation, so in "|2-" the line "    deeper" keeps two extra spaces.
    expectCases({
        {"literal clips", "---\ndescription: |\n" + lines + "---\n",
         "description=\"First line\nUse when: asked\n\"", ""},
        {"literal strips", "---\ndescription: |-\n" + lines + "---\n",
         "description=\"First line\nUse when: asked\"", ""},
        {"literal keeps", "---\ndescription: |+\n" + lines + "---\n",
         "description=\"First line\nUse when: asked\n\n\"", ""},
        {"folded clips", "---\ndescription: >\n" + lines + "---\n",
         "description=\"First line Use when: asked\n\"", ""},
        {"folded strips", "---\ndescription: >-\n" + lines + "---\n",
         "description=\"First line Use when: asked\"", ""},
        {"folded keeps", "---\ndescription: >+\n" + lines + "---\n",
         "description=\"First line Use when: asked\n\n\"", ""},
        {"folding keeps empty and deeper lines",
         "---\nd: >-\n  a\n  b\n\n  c\n    code\n  d\n---\n", "d=\"a b\nc\n  code\nd\"", ""},
        {"stated indentation", "---\nd: |2-\n    deeper\n  base\n---\n", "d=\"  deeper\nbase\"",
         ""},
        {"comment after the indicator", "---\nd: | # note\n  x\n---\n", "d=\"x\n\"", ""},
        {"ends at the next key", "---\nd: |\n  x\nname: n\n---\n", "d=\"x\n\"; name=\"n\"", ""},
        {"empty block", "---\nd: |\nname: n\n---\n", "d=\"\"; name=\"n\"", ""},
        {"CR LF", "---\r\nd: |-\r\n  a\r\n  b\r\n---\r\n", "d=\"a\nb\"", ""},
    });
}

// An indented line after a key continues that key's value, whether the value is a block, plain
// text or starts on the next line. List items and nested mappings leave the key with an empty
// text. Only a block that is indented as a whole has its lines read as keys.
TEST(Frontmatter, IndentedLinesAreNeverKeysOfTheirOwn) {
    expectCases({
        {"key inside a block", "---\nname: real\ndescription: |\n  Text\n  name: other\n---\n",
         "description=\"Text\nname: other\n\"; name=\"real\"", ""},
        {"plain value over lines", "---\ndescription: Use this\n  name: other\nname: n\n---\n",
         "description=\"Use this name: other\"; name=\"n\"", ""},
        {"value on the next line", "---\ndescription:\n  Does things\n  well.\n---\n",
         "description=\"Does things well.\"", ""},
        {"list items", "---\nallowed-tools:\n  - Bash\n  - Read\n---\n", "allowed-tools=\"\"", ""},
        {"an item with a colon", "---\nallowed-tools:\n  - Bash(git:*)\n---\n",
         "allowed-tools=\"\"", ""},
        {"items at the key's column", "---\nallowed-tools:\n- Bash(git:*)\nname: n\n---\n",
         "allowed-tools=\"\"; name=\"n\"", ""},
        {"nested mapping", "---\nmetadata:\n  name: inner\nname: outer\n---\n",
         "metadata=\"\"; name=\"outer\"", ""},
        {"indented block", "---\n  name: a\n  description: b\n---\n",
         "description=\"b\"; name=\"a\"", ""},
    });
}

// YAML skips comment lines wherever they stand: between keys, between a key
// and its value, and never as keys of their own.
TEST(Frontmatter, CommentLinesAreNeverKeysOrValues) {
    // A hooks key followed only by a comment line still gives an empty dictionary, while a #
    // inside a block scalar or inside quotes stays text.
    expectCases({
        {"comment with a colon", "---\n# note: x\nname: n\n---\n", "name=\"n\"", ""},
        {"indented comment under a key", "---\ntools:\n  # file tools\n  - read\nname: n\n---\n",
         "name=\"n\"; tools=\"\"", ""},
        {"comment between a key and its value", "---\nd:\n  # soon\n  text\n---\n", "d=\"text\"",
         ""},
        {"comment in a hooks block", "---\nhooks:\n  # none: yet\n---\n", "hooks={}", ""},
        {"a comment sign in a block is text", "---\nd: |\n  # Title\n  text\n---\n",
         "d=\"# Title\ntext\n\"", ""},
        {"a quoted comment sign is text", "---\nd: 'a # b'\n---\n", "d=\"a # b\"", ""},
    });
}

TEST(Frontmatter, SkipsALeadingByteOrderMark) {
    // A byte-order mark before the block or before blank lines is skipped, but without a block the
    // body keeps it, and frontmatterLayout reports that it was there.
    const QString bom(QChar(0xfeff));
    expectCases({
        {"before the block", bom + "---\nname: a\n---\nBody", "name=\"a\"", "Body"},
        {"before blank lines", bom + "\n---\nname: a\n---\n", "name=\"a\"", ""},
        {"without a block the text stays whole", bom + "Hello", "none", bom + "Hello"},
    });
    EXPECT_TRUE(frontmatterLayout(bom + "---\na: 1\n---\n").byteOrderMark);
}

// Only the hooks key becomes a dictionary, and these texts pin how its nested lines flatten. Event
// keys get empty values, and the deeper "- command" lines become one key whose later value, b,
// wins. A block of only list items is kept as text under _raw. A hooks value on its own line stays
// text, and a line less indented than the hooks entries ends the block.
TEST(Frontmatter, CollectsTheOneHooksBlock) {
    expectCases({
        {"written hooks layout",
         "---\nhooks:\n  PreToolUse:\n    - command: a\n  PostToolUse:\n    - command: b\n---\n",
         "hooks={- command=\"b\"; PostToolUse=\"\"; PreToolUse=\"\"}", ""},
        {"raw lines", "---\nhooks:\n  - echo\n  - ls\n---\n", "hooks={_raw=\"- echo\n- ls\n\"}",
         ""},
        {"hooks last", "---\nname: n\nhooks:\n\n---\n", "hooks={}; name=\"n\"", ""},
        {"hooks with a value", "---\nhooks: x\n---\n", "hooks=\"x\"", ""},
        {"closed by a shallower line", "---\nhooks:\n  a: 1\nname: n\n---\n",
         "hooks={a=\"1\"}; name=\"n\"", ""},
        {"truth values inside", "---\nhooks:\n  once: true\n---\n", "hooks={once=true}", ""},
        {"empty value inside stays inside", "---\nhooks:\n  x:\n  y: 1\n---\n",
         "hooks={x=\"\"; y=\"1\"}", ""},
    });
}

TEST(Frontmatter, HasHooksAndDisplayTexts) {
    // frontmatterHasHooks is false for no frontmatter, for no hooks key and for an empty hooks
    // block. It is true for a hooks text or a non-empty hooks dictionary.
    EXPECT_FALSE(frontmatterHasHooks(std::nullopt));
    EXPECT_FALSE(frontmatterHasHooks(Frontmatter{}));
    EXPECT_FALSE(frontmatterHasHooks(Frontmatter{{"name", u"x"}}));
    EXPECT_FALSE(frontmatterHasHooks(parseFrontmatter("---\nname: n\nhooks:\n---\n").frontmatter));
    EXPECT_TRUE(frontmatterHasHooks(parseFrontmatter("---\nhooks: x\n---\n").frontmatter));
    EXPECT_TRUE(frontmatterHasHooks(parseFrontmatter("---\nhooks:\n  a: 1\n---\n").frontmatter));

    // Booleans show as Yes or No and an empty text as (empty). A dictionary or list shows by its
    // item count, with "item" for one and "items" otherwise.
    EXPECT_EQ(describeFrontmatterValue(true), "Yes");
    EXPECT_EQ(describeFrontmatterValue(false), "No");
    EXPECT_EQ(describeFrontmatterValue(u""), "(empty)");
    EXPECT_EQ(describeFrontmatterValue(u"text"), "text");
    EXPECT_EQ(describeFrontmatterValue(Frontmatter{{"a", u"1"}}), "{1 item}");
    EXPECT_EQ(describeFrontmatterValue(FrontmatterValue::List{u"a", u"b", true}), "[3 items]");
}

TEST(Frontmatter, EntriesReadBackAsWritten) {
    // frontmatterEntry quotes a value where plain text would read differently: a colon as in "Use
    // when: asked", a leading quotation mark, or a text that reads as a boolean. Line breaks go
    // into a |- block, and an empty value leaves a space after the colon.
    const std::pair<QString, QString> cases[] = {
        {"Makes decks", "description: Makes decks\n"},
        {"Use when: asked", "description: \"Use when: asked\"\n"},
        {"Say \"hi\" \\ wave", "description: Say \"hi\" \\ wave\n"},
        {"\"Hi\" \\ wave", "description: \"\\\"Hi\\\" \\\\ wave\"\n"},
        {"true", "description: \"true\"\n"},
        {"One\nTwo", "description: |-\n  One\n  Two\n"},
        {"", "description: \n"},
    };
    for (const auto& [value, entry] : cases) {
        EXPECT_EQ(frontmatterEntry("description", value), entry);
        const auto read = parseFrontmatter("---\nname: n\n" + entry + "---\n").frontmatter;
        ASSERT_TRUE(read);
        // Reading each entry back must give the same value, so the quoting chosen for the entry
        // and the parser's reading of it must match exactly.
        EXPECT_EQ(read->value("description"), FrontmatterValue(value));
    }
}
