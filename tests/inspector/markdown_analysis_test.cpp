#include "inspector/json_analysis.h"
#include "inspector/markdown_analysis.h"

#include <gtest/gtest.h>

namespace {

QStringList headers(const MarkdownAnalysis& analysis) {
    QStringList shown;
    for (const MarkdownAnalysis::Header& header : analysis.headers)
        shown.append(header.prefix + u'|' + header.text);
    return shown;
}

TEST(AnalyzeMarkdown, Headings) {
    const QList<std::pair<QString, QStringList>> cases{
        {"# Title", {"#|Title"}},
        {"### Deep", {"###|Deep"}},
        {"#word", {"#|word"}},
        {"###", {}},
        {"#   ", {}},
        {"  # indented", {}},
        {"####### Seven", {"#######|Seven"}},
        {"# Same\n# Same", {"#|Same", "#|Same"}},
        // A shell comment in a code block is not a heading, with either fence.
        {"# Setup\n```sh\n# install\n```\n# After", {"#|Setup", "#|After"}},
        {"~~~\n# not\n~~~\n## yes", {"##|yes"}},
        {"````\n```\n# still code\n````\n# out", {"#|out"}},
        {"```\n# unclosed", {}},
        {"# A\r\n# B", {"#|A", "#|B"}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(headers(analyzeMarkdown(text)), expected) << text.toStdString();
}

TEST(AnalyzeMarkdown, Counts) {
    struct Case {
        QString text;
        int blocks;
        int links;
        int lists;
    };
    const QList<Case> cases{
        {"", 0, 0, 0},
        {"- a\n  - b\n* c\n---\n**bold** text\n+ plus\n1. one", 0, 0, 5},
        {"```\na\n```\n```", 1, 0, 0},
        {"````", 0, 0, 0},
        {"```a```b```c```", 2, 0, 0},
        {"[a](b) and [c](d)", 0, 2, 0},
        {"![img](x.png)", 0, 1, 0},
        {"[a]\n(b)", 0, 0, 0},
        {"[a]\r(b)", 0, 0, 0},
        {"[a]\u2028(b)", 0, 0, 0},
        // List items inside code still count; only headings are left out there.
        {"```\n- item\n```", 1, 0, 1},
    };
    for (const Case& c : cases) {
        const MarkdownAnalysis analysis = analyzeMarkdown(c.text);
        EXPECT_EQ(analysis.codeBlockCount, c.blocks) << c.text.toStdString();
        EXPECT_EQ(analysis.linkCount, c.links) << c.text.toStdString();
        EXPECT_EQ(analysis.listCount, c.lists) << c.text.toStdString();
    }
}

TEST(AnalyzeMarkdown, KeywordsAreSortedAndListedOnce) {
    EXPECT_EQ(analyzeMarkdown(u"webhooks\nhooks\nSee CLAUDE.md and allowed_tools").keywords,
              (QStringList{"CLAUDE.md", "allowed_tools", "hooks"}));
    EXPECT_TRUE(analyzeMarkdown(u"claude.md").keywords.isEmpty());
}

TEST(AnalyzeJSON, Verdicts) {
    struct Case {
        QString text;
        bool valid;
        QStringList keys;
        bool hasError;
    };
    const QList<Case> cases{
        {"{}", true, {}, false},
        {"[1, 2]", true, {"(Array)"}, false},
        {R"({"b": 1, "B": 2, "a": 3})", true, {"B", "a", "b"}, false},
        {"{", false, {}, true},
        {"42", false, {}, true},
        {"", false, {}, true},
        {"{\"a\": 1,}", false, {}, true},
        {"// c\n{}", false, {}, true},
        {QString(QChar(0xD800)) + "{}", false, {}, true},
    };
    for (const Case& c : cases) {
        const JSONAnalysis analysis = analyzeJSON(c.text);
        EXPECT_EQ(analysis.isValid, c.valid) << c.text.toStdString();
        EXPECT_EQ(analysis.topLevelKeys, c.keys) << c.text.toStdString();
        EXPECT_EQ(analysis.error.has_value(), c.hasError) << c.text.toStdString();
        if (analysis.error) {
            EXPECT_FALSE(analysis.error->isEmpty());
        }
    }
    // Keys above U+FFFF sort after every key of the basic plane.
    EXPECT_EQ(analyzeJSON(QString::fromUtf8(R"({"😀": 1, "ｚ": 2})")).topLevelKeys,
              (QStringList{QString::fromUtf8("ｚ"), QString::fromUtf8("😀")}));
}

} // namespace
