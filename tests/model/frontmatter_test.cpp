#include "form_text_printers.h"

#include "model/frontmatter.h"

#include <gtest/gtest.h>

namespace {

// A dictionary as one line, keys in order: name="a"; flag=true; hooks={k="v"}.
QString show(const FrontmatterValue& value);

QString show(const Frontmatter& dictionary) {
    QStringList parts;
    for (auto it = dictionary.cbegin(); it != dictionary.cend(); ++it)
        parts.append(it.key() + u'=' + show(*it));
    return parts.join(QStringLiteral("; "));
}

QString show(const FrontmatterValue& value) {
    if (value.isBool())
        return value.boolValue() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.isText())
        return u'"' + value.text() + u'"';
    if (value.isDictionary())
        return u'{' + show(value.dictionary()) + u'}';
    return QStringLiteral("[list]");
}

QString show(const std::optional<Frontmatter>& frontmatter) {
    return frontmatter ? show(*frontmatter) : QStringLiteral("none");
}

struct Case {
    const char* what;
    QString content;
    QString frontmatter; // as show() writes it
    QString body;
};

void expectCases(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        const FrontmatterParseResult result = parseFrontmatter(c.content);
        EXPECT_EQ(show(result.frontmatter), c.frontmatter) << c.what;
        EXPECT_EQ(result.body, c.body) << c.what;
    }
}

} // namespace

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

TEST(Frontmatter, ReadsKeysAndValuesLineByLine) {
    expectCases({
        {"colons stay in the value", "---\nurl: x:y\n---\n", "url=\"x:y\"", ""},
        {"empty key", "---\n: v\n---\n", "=\"v\"", ""},
        {"line without colon ignored", "---\njust text\na: 1\n---\n", "a=\"1\"", ""},
        {"comment kept", "---\na: b # note\n---\n", "a=\"b # note\"", ""},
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
        {"nothing unescaped", "---\nd: \"a\\nb\"\n---\n", "d=\"a\\nb\"", ""},
    });
}

TEST(Frontmatter, KnowsNoListsOrBlockScalars) {
    expectCases({
        {"list items ignored", "---\nallowed-tools:\n  - Bash\n  - Read\n---\n",
         "allowed-tools=\"\"", ""},
        {"item with a colon is a key", "---\nallowed-tools:\n  - Bash(git:*)\n---\n",
         "- Bash(git=\"*)\"; allowed-tools=\"\"", ""},
        {"block scalar", "---\ndescription: |\n  First line\n  Use when: asked\n---\n",
         "Use when=\"asked\"; description=\"|\"", ""},
    });
}

TEST(Frontmatter, CollectsTheOneHooksBlock) {
    expectCases({
        {"written hooks layout",
         "---\nhooks:\n  PreToolUse:\n    - command: a\n  PostToolUse:\n    - command: b\n---\n",
         "PostToolUse=\"\"; PreToolUse=\"\"; hooks={- command=\"b\"}", ""},
        {"raw lines", "---\nhooks:\n  - echo\n  - ls\n---\n", "hooks={_raw=\"- echo\n- ls\n\"}",
         ""},
        {"hooks last", "---\nname: n\nhooks:\n\n---\n", "hooks={}; name=\"n\"", ""},
        {"hooks with a value", "---\nhooks: x\n---\n", "hooks=\"x\"", ""},
        {"closed by a shallower line", "---\nhooks:\n  a: 1\nname: n\n---\n",
         "hooks={a=\"1\"}; name=\"n\"", ""},
        {"truth values inside", "---\nhooks:\n  once: true\n---\n", "hooks={once=true}", ""},
        {"empty value inside goes to the top", "---\nhooks:\n  x:\n  y: 1\n---\n",
         "hooks={y=\"1\"}; x=\"\"", ""},
    });
}

TEST(Frontmatter, HasHooksAndDisplayTexts) {
    EXPECT_FALSE(frontmatterHasHooks(std::nullopt));
    EXPECT_FALSE(frontmatterHasHooks(Frontmatter{}));
    EXPECT_FALSE(frontmatterHasHooks(Frontmatter{{"name", u"x"}}));
    EXPECT_FALSE(frontmatterHasHooks(parseFrontmatter("---\nname: n\nhooks:\n---\n").frontmatter));
    EXPECT_TRUE(frontmatterHasHooks(parseFrontmatter("---\nhooks: x\n---\n").frontmatter));
    EXPECT_TRUE(frontmatterHasHooks(parseFrontmatter("---\nhooks:\n  a: 1\n---\n").frontmatter));

    EXPECT_EQ(describeFrontmatterValue(true), "Yes");
    EXPECT_EQ(describeFrontmatterValue(false), "No");
    EXPECT_EQ(describeFrontmatterValue(u""), "(empty)");
    EXPECT_EQ(describeFrontmatterValue(u"text"), "text");
    EXPECT_EQ(describeFrontmatterValue(Frontmatter{{"a", u"1"}}), "{1 items}");
    EXPECT_EQ(describeFrontmatterValue(FrontmatterValue::List{u"a", u"b", true}), "[3 items]");
}
