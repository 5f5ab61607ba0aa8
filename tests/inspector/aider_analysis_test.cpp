/*
 * Checks how aiderValue cleans one setting's raw text, and how analyzeAider reads a configuration
 * file or a conventions file. For a configuration file it reads the model, the lint and test
 * commands, the auto-commits switch, the read-only files and the setting keys. For a conventions
 * file it reads the level-two section titles. The helper below runs every configuration case
 * through analyzeAider under one fixed path, so only the text changes between cases. Each
 * table-driven loop streams the failing input, so a broken case names itself.
 */
#include "inspector/aider_analysis.h"

#include <gtest/gtest.h>

namespace {

// The tests expect this name to make isConfiguration true. The conventions path below gives the
// section reading instead, with isConfiguration false.
const QString configPath = QStringLiteral("/p/.aider.conf.yml");
const QString conventionsPath = QStringLiteral("/p/CONVENTIONS.md");

AiderAnalysis config(const QString& content) {
    return analyzeAider(FileItem::make(configPath), content);
}

} // namespace

TEST(AiderValue, LosesTheCommentAndOnePairOfQuotes) {
    struct Case {
        QString raw;
        QString value;
    };
    // Leading spaces and tabs are dropped. A '#' opens a comment only outside quotes and after
    // white space, so "issue#12" stays whole and the quoted "a #b" keeps its '#'. A leading quote
    // that is unclosed or unmatched leaves the whole text as it is, comment included. Only one
    // matching outer pair of quotes is removed, so a pair with nothing inside gives empty text.
    const Case cases[] = {
        {" gpt-4o", "gpt-4o"},
        {" \"gpt-4o\"", "gpt-4o"},
        {" 'gpt-4o'", "gpt-4o"},
        {" gpt-4o # the fast one", "gpt-4o"},
        {" \"gpt-4o\"   # quoted, then a comment", "gpt-4o"},
        {"\ta:b", "a:b"},
        {" # only a comment", ""},
        {" \"a #b\" # c", "a #b"},
        {" pytest -k \"a #b\"", "pytest -k \"a #b\""},
        {" issue#12", "issue#12"},
        {" don't # ask", "don't"},
        {" \"\"", ""},
        {" \"unclosed # kept", "\"unclosed # kept"},
        {" \"mixed'", "\"mixed'"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(aiderValue(c.raw), c.value) << c.raw.toStdString();
}

TEST(AiderAnalysis, ModelAndCommandsAreTheFirstEntriesReadAsValues) {
    struct Case {
        QString content;
        std::optional<QString> model;
        std::optional<QString> lint;
        std::optional<QString> test;
    };
    // A key counts only at the start of a line, with exact spelling and case: "editor-model",
    // "Model", a commented line and a list item all leave the model absent. The first entry wins.
    // An empty value gives an empty string rather than no value. Colons after the first stay in
    // the value.
    const Case cases[] = {
        {"model: gpt-4o", "gpt-4o", {}, {}},
        {"model: \"gpt-4o\"  # default", "gpt-4o", {}, {}},
        {"model:", "", {}, {}},
        {"model: first\nmodel: second", "first", {}, {}},
        {"editor-model: x", {}, {}, {}},
        {"model: openrouter/anthropic/claude:beta", "openrouter/anthropic/claude:beta", {}, {}},
        {"lint-cmd: \"ruff check\"\ntest-cmd: 'pytest -q' # fast", {}, "ruff check", "pytest -q"},
        {"lint-cmd: \"\"\ntest-cmd:", {}, "", ""},
        {"# model: x\n- model: y", {}, {}, {}},
        {"Model: x", {}, {}, {}},
    };
    for (const Case& c : cases) {
        const AiderAnalysis a = config(c.content);
        EXPECT_EQ(a.model, c.model) << c.content.toStdString();
        EXPECT_EQ(a.lintCommand, c.lint) << c.content.toStdString();
        EXPECT_EQ(a.testCommand, c.test) << c.content.toStdString();
    }
}

TEST(AiderAnalysis, AutoCommitsReadsYamlTruthWordsAndDefaultsToOn) {
    struct Case {
        QString content;
        bool enabled;
    };
    // With no auto-commits key the result is on. Any case of true, yes or on, even quoted, counts
    // as on. Every other word, including "maybe", counts as off. The first entry wins, so false
    // followed by true stays false.
    const Case cases[] = {
        {"", true},
        {"model: x", true},
        {"auto-commits: true", true},
        {"auto-commits: True", true},
        {"auto-commits: YES", true},
        {"auto-commits: on", true},
        {"auto-commits: true # on", true},
        {"auto-commits: \"true\"", true},
        {"auto-commits: false", false},
        {"auto-commits: No", false},
        {"auto-commits: OFF # quiet", false},
        {"auto-commits: maybe", false},
        {"auto-commits: false\nauto-commits: true", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(config(c.content).autoCommits, c.enabled) << c.content.toStdString();
}

TEST(AiderAnalysis, ReadOnlyFilesInEveryForm) {
    struct Case {
        QString content;
        QStringList files;
    };
    // A block list runs until the next key, and blank lines inside it don't end it. Items before
    // "read:" or after a later key are ignored. Quoted flow items keep their commas. Duplicates
    // are kept. Several read keys append in order. Empty items and items holding only a comment
    // are dropped. CR LF breaks work like LF.
    const Case cases[] = {
        {"read:\n  - CONVENTIONS.md\n\n  - docs/api.md\nmodel: x\n- later.md",
         {"CONVENTIONS.md", "docs/api.md"}},
        {"read: [a.md, \"b.md\", 'c, d.md']", {"a.md", "b.md", "c, d.md"}},
        {"read: a.md # the one", {"a.md"}},
        {"read: \"a.md\"\n- not-an-item.md", {"a.md"}},
        {"- before.md\nread:\n-   spaced.md", {"spaced.md"}},
        {"read:\n- \"quoted.md\" # why\n- same.md\n- same.md", {"quoted.md", "same.md", "same.md"}},
        {"read:\n- a.md\nread:\n- b.md", {"a.md", "b.md"}},
        {"read: []\nread:\n-\n- # nothing\n- x.md", {"x.md"}},
        {"read:\r\n  - a.md\r\n  - b.md\r\n", {"a.md", "b.md"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(config(c.content).readFiles, c.files) << c.content.toStdString();
}

TEST(AiderAnalysis, SettingsAreTheKeyLinesAsScanned) {
    // Every line with a non-empty key before a colon counts, indented ones included. Comments,
    // list items, lines without a colon and a line with an empty key do not count.
    const AiderAnalysis a = config("# comment\nmodel: x\n\nread: [a.md]\nkey:value\n"
                                   "- item: no\nno colon\n: empty key\nnested:\n  inner: 1\n");
    EXPECT_EQ(a.settingKeys, (QStringList{"model", "read", "key", "nested", "inner"}));
    EXPECT_TRUE(a.isConfiguration);
    EXPECT_TRUE(a.sections.isEmpty());

    // Empty text still counts as one line.
    const AiderAnalysis empty = config(QString());
    EXPECT_TRUE(empty.settingKeys.isEmpty());
    EXPECT_TRUE(empty.readFiles.isEmpty());
    EXPECT_EQ(empty.lineCount, 1);
}

TEST(AiderAnalysis, OtherValuesAreNeverCopied) {
    // Values of keys other than model, lint and test must not reach any returned field. Only their
    // key names are kept, in file order, including one whose value sits in a list below it.
    const QString secret = QStringLiteral("sk-proj-SECRETVALUE123");
    const AiderAnalysis a =
        config("openai-api-key: " + secret + "\napi-key:\n  - anthropic=" + secret +
               "\nmodel: gpt-4o\nset-env: KEY=" + secret + "\n");
    QStringList everything = a.settingKeys + a.readFiles + a.sections;
    everything << a.model.value_or(QString()) << a.lintCommand.value_or(QString())
               << a.testCommand.value_or(QString());
    for (const QString& text : everything)
        EXPECT_FALSE(text.contains(u"SECRETVALUE")) << text.toStdString();
    EXPECT_EQ(a.settingKeys, (QStringList{"openai-api-key", "api-key", "model", "set-env"}));
}

TEST(AiderAnalysis, ConventionsListTheirSections) {
    // Only "## " at column zero outside a fenced block is a section. A bare "## " gives an empty
    // title, and the CR is stripped from "## Style\r". The ten lines are counted, but "model: x"
    // is not read as a key.
    const AiderAnalysis a = analyzeAider(
        FileItem::make(conventionsPath),
        "## Style\n##Style\n  ## Style\n### Style\n## \n```sh\n## not\n```\n## Style\r\nmodel: x");
    EXPECT_FALSE(a.isConfiguration);
    EXPECT_EQ(a.sections, (QStringList{"Style", "", "Style"}));
    EXPECT_TRUE(a.settingKeys.isEmpty());
    EXPECT_EQ(a.lineCount, 10);
}
