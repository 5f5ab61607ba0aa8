/*
 * Tests analyzeCopilotInstructions. It takes the scope from the file's path and name and reads
 * "applyTo" only from closed frontmatter holding text. It counts bullet lines,
 * white-space-separated words and lines, and lists the level-two sections outside fenced code.
 * Each case is run through one helper that builds the FileItem from a path.
 */
#include "inspector/copilot_analysis.h"

#include <gtest/gtest.h>

namespace {

// The content defaults to empty, for cases where only the path matters.
CopilotAnalysis analyze(const QString& path, const QString& content = QString()) {
    return analyzeCopilotInstructions(FileItem::make(path), content);
}

} // namespace

TEST(CopilotAnalysis, ScopeFromPathAndName) {
    struct Case {
        QString path;
        QString scope;
        NamedColor color;
        QString description;
    };
    // "global-copilot-instructions.md" anywhere in the path, even as a folder, is "Personal" ahead
    // of the ".instructions.md" name. The file name match is case-sensitive, so the capitalised
    // name is "Unknown".
    const Case cases[] = {
        {"/p/.github/copilot-instructions.md", "Repository", NamedColor::blue,
         "Applies to this repository"},
        {"/p/.github/instructions/react.instructions.md", "Path-specific", NamedColor::green,
         "Applies to matching file paths"},
        {"/home/u/global-copilot-instructions.md/x.instructions.md", "Personal", NamedColor::purple,
         "Applies to all your repositories"},
        {"/home/u/.config/global-copilot-instructions.md", "Personal", NamedColor::purple,
         "Applies to all your repositories"},
        {"/p/.github/Copilot-Instructions.md", "Unknown", NamedColor::gray,
         "Scope could not be determined"},
    };
    for (const Case& c : cases) {
        const CopilotAnalysis a = analyze(c.path);
        EXPECT_EQ(a.scope, c.scope) << c.path.toStdString();
        EXPECT_EQ(a.scopeColor, c.color) << c.path.toStdString();
        EXPECT_EQ(a.scopeDescription, c.description) << c.path.toStdString();
    }
}

TEST(CopilotAnalysis, ApplyToOnlyWhenTheFrontmatterGivesText) {
    const QString path = QStringLiteral("/p/.github/instructions/ts.instructions.md");
    struct Case {
        QString content;
        std::optional<QString> applyTo;
    };
    // The key must match in case, the frontmatter must be closed and the value must be text. A
    // boolean "true" gives no value.
    const Case cases[] = {
        {"---\napplyTo: \"**/*.ts\"\n---\nbody", QStringLiteral("**/*.ts")},
        {"---\napplyTo: src/**\n---\n", QStringLiteral("src/**")},
        {"---\napplyTo: true\n---\n", std::nullopt},
        {"---\napplyto: src/**\n---\n", std::nullopt},
        {"---\napplyTo: src/**\n", std::nullopt},
        {"no frontmatter", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(analyze(path, c.content).applyTo, c.applyTo) << c.content.toStdString();
}

TEST(CopilotAnalysis, InstructionsAreBulletLinesFromTheFirstLineOn) {
    struct Case {
        QString content;
        qsizetype instructions;
    };
    // Only "- " or "* " at column zero counts. Numbered items, indented bullets and a dash without
    // a space do not. CR alone and U+2028 also break lines.
    const Case cases[] = {
        {"- first\n- second", 2},
        {"* star\n- dash", 2},
        {"1. numbered\n2) numbered", 0},
        {"  - indented\n-no space\n*bold*", 0},
        {"intro\r\n- a\r\n- b\r\n", 2},
        {"a\r- b\u2028* c", 2},
        {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(analyze("/p/.github/copilot-instructions.md", c.content).instructionCount,
                  c.instructions)
            << c.content.toStdString();
}

TEST(CopilotAnalysis, WordsAreSeparatedByAnyWhiteSpace) {
    struct Case {
        QString content;
        qsizetype words;
    };
    // Any Unicode white space separates words, including no-break and em spaces. A lone dash still
    // counts as a word.
    const Case cases[] = {
        {"", 0},
        {"one", 1},
        {"one two", 2},
        {"one\ttwo", 2},
        {"one\ntwo\r\nthree", 3},
        {"   spaced    out   ", 2},
        {"no\u00a0break and\u2003em", 4},
        {"- item: value", 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(analyze("/p/.github/copilot-instructions.md", c.content).wordCount, c.words)
            << c.content.toStdString();
}

TEST(CopilotAnalysis, SectionsAndLines) {
    // Trailing spaces stay in a title, and fenced lines are skipped. "a\r\nb" is 2 lines, not 3.
    // Empty text is 1 line with 0 words.
    const CopilotAnalysis a =
        analyze("/p/.github/copilot-instructions.md",
                "## One\r\n## Two  \r\n##Three\r\n### Four\r\n```\r\n## Code\r\n```\r\n## One");
    EXPECT_EQ(a.sections, (QStringList{"One", "Two  ", "One"}));
    EXPECT_EQ(a.lineCount, 8);
    EXPECT_EQ(analyze("/p/.github/copilot-instructions.md", "a\r\nb").lineCount, 2);

    const CopilotAnalysis empty = analyze("/p/.github/copilot-instructions.md");
    EXPECT_EQ(empty.lineCount, 1);
    EXPECT_EQ(empty.wordCount, 0);
    EXPECT_TRUE(empty.sections.isEmpty());
}
