#include "inspector/assistant_text.h"

#include <gtest/gtest.h>

TEST(AssistantSectionTitles, TakeExactlyTheLevelTwoLinesOutsideCode) {
    struct Case {
        QString content;
        QStringList titles;
    };
    const Case cases[] = {
        {"## Title", {"Title"}},
        {"##Title\n  ## Indented\n### Deeper\n#### Deepest", {}},
        {"## ", {""}},
        {"##  Two blanks", {" Two blanks"}},
        {"## Trailing  ", {"Trailing  "}},
        {"## Same\ntext\n## Same", {"Same", "Same"}},
        // CR LF is one break: the title keeps no CR, and the next line still counts.
        {"## A\r\n## B\r\n", {"A", "B"}},
        {"x\r## A\u2028## B\u0085## C", {"A", "B", "C"}},
        // Lines of fenced code blocks are code.
        {"```bash\n## not a section\n```\n## Real", {"Real"}},
        {"~~~~\n## no\n~~~\n## still code\n~~~~\n## Yes", {"Yes"}},
        {"  ```\n## no\n  ```\n## Yes", {"Yes"}},
        {"```\n## unclosed fence runs to the end", {}},
        {"`` not a fence\n## Yes", {"Yes"}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sectionTitles(c.content), c.titles) << c.content.toStdString();
}

TEST(AssistantTokenEstimate, IsAQuarterOfTheCharactersRoundedDown) {
    EXPECT_EQ(tokenEstimate(u""), 0);
    EXPECT_EQ(tokenEstimate(u"abc"), 0);
    EXPECT_EQ(tokenEstimate(u"abcdefg"), 1);
    EXPECT_EQ(tokenEstimate(u"abcdefgh"), 2);
    // Four letters with combining accents are four characters, not eight.
    EXPECT_EQ(tokenEstimate(u"e\u0301e\u0301e\u0301e\u0301"), 1);
    // CR LF is one character.
    EXPECT_EQ(tokenEstimate(u"ab\r\ncd\r\n"), 1);
}

TEST(AssistantGlobalFolder, SubstringOrHomePrefixWithTheGivenHome) {
    const QString home = QStringLiteral("/home/ann");
    struct Case {
        QString path;
        bool global;
    };
    const Case cases[] = {
        {"/home/ann/.codex/AGENTS.md", true},
        {"/work/project/.codex/AGENTS.md", true},
        // The prefix test has no separator after the folder name.
        {"/home/ann/.codex-old/AGENTS.md", true},
        {"/home/ann/.codexAGENTS.md", true},
        {"/home/ann/codex/AGENTS.md", false},
        {"/home/ann/project/AGENTS.md", false},
        {"/home/annie/.codex-old/AGENTS.md", false},
        {"/work/.codex-old/AGENTS.md", false},
        {"/work/.gemini/AGENTS.md", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isInGlobalFolder(c.path, home, u"codex"), c.global) << c.path.toStdString();
    // Another home moves the prefix with it.
    EXPECT_FALSE(isInGlobalFolder(u"/home/ann/.codex-old/AGENTS.md", u"/home/bob", u"codex"));
    EXPECT_TRUE(isInGlobalFolder(u"/home/bob/.codex-old/AGENTS.md", u"/home/bob", u"codex"));
    // Without a home folder only the substring test is left.
    EXPECT_FALSE(isInGlobalFolder(u"/.codex-old/AGENTS.md", u"", u"codex"));
}
