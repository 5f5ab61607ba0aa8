/*
 * Tests analyzeCursorRule. It reads globs in block, flow and comma-separated forms and picks the
 * rule type from the first test that holds. It keeps frontmatter values only when they have the
 * expected type and lists every "@" reference in order. A helper wraps each case's frontmatter in
 * "---" lines under a fixed ".mdc" path. Separate checks cover missing or unclosed frontmatter,
 * the legacy file name and line counts.
 */
#include "inspector/cursor_analysis.h"

#include <gtest/gtest.h>

namespace {

// Every case uses this path unless it passes its own.
const QString rulePath = QStringLiteral("/p/.cursor/rules/style.mdc");

CursorAnalysis analyze(const QString& content, const QString& path = rulePath) {
    return analyzeCursorRule(FileItem::make(path), content);
}

} // namespace

TEST(CursorAnalysis, GlobsInEveryFormCursorAndItsTemplatesWrite) {
    struct Case {
        QString frontmatter;
        QStringList globs;
        QString ruleType;
    };
    // Patterns are trimmed, and empty entries are dropped. Any non-empty result makes the rule
    // "Auto Attached". Empty text, an empty list, a boolean and a miscased key all give no globs,
    // so the rule is "Manual".
    const Case cases[] = {
        // The block list the app's own templates write.
        {"globs:\n  - \"**/*.ts\"\n  - \"**/*.tsx\"", {"**/*.ts", "**/*.tsx"}, "Auto Attached"},
        {"globs: [\"*.ts\", '*.tsx', src/**]", {"*.ts", "*.tsx", "src/**"}, "Auto Attached"},
        // One string of comma-separated patterns, as Cursor writes it.
        {"globs: *.ts, *.tsx", {"*.ts", "*.tsx"}, "Auto Attached"},
        {"globs: **/*.ts", {"**/*.ts"}, "Auto Attached"},
        {"globs: \"src/**/*.py ,  tests/**\"", {"src/**/*.py", "tests/**"}, "Auto Attached"},
        {"globs: *.ts, , *.md,", {"*.ts", "*.md"}, "Auto Attached"},
        {"globs: \"\"", {}, "Manual"},
        {"globs:", {}, "Manual"},
        {"globs: []", {}, "Manual"},
        {"globs: true", {}, "Manual"},
        {"Globs: *.ts", {}, "Manual"},
    };
    for (const Case& c : cases) {
        const CursorAnalysis a = analyze("---\n" + c.frontmatter + "\n---\nbody\n");
        EXPECT_EQ(a.globs, c.globs) << c.frontmatter.toStdString();
        EXPECT_EQ(a.ruleType, c.ruleType) << c.frontmatter.toStdString();
    }
}

TEST(CursorAnalysis, RuleTypeTakesTheFirstTestThatHolds) {
    struct Case {
        QString frontmatter;
        QString ruleType;
        NamedColor color;
        QString description;
    };
    // The tests are applied in order. An unquoted true in any case gives "Always", ahead of globs
    // and description. Globs come next, then a non-empty text description. Everything else is
    // "Manual".
    const Case cases[] = {
        {"alwaysApply: true\ndescription: Style\nglobs: *.ts", "Always", NamedColor::green,
         "Applied to all requests"},
        {"alwaysApply: TRUE", "Always", NamedColor::green, "Applied to all requests"},
        // Quoted, "true" is text and not a truth value.
        {"alwaysApply: \"true\"", "Manual", NamedColor::gray, "Only when explicitly invoked"},
        {"alwaysApply: false\nglobs: *.ts\ndescription: x", "Auto Attached", NamedColor::blue,
         "Applied based on file patterns"},
        {"alwaysApply: false\ndescription: Use for reviews", "Agent Requested", NamedColor::purple,
         "AI decides based on description"},
        {"alwaysApply: false\ndescription: \"\"", "Manual", NamedColor::gray,
         "Only when explicitly invoked"},
        {"description: true", "Manual", NamedColor::gray, "Only when explicitly invoked"},
    };
    for (const Case& c : cases) {
        const CursorAnalysis a = analyze("---\n" + c.frontmatter + "\n---\n");
        EXPECT_EQ(a.ruleType, c.ruleType) << c.frontmatter.toStdString();
        EXPECT_EQ(a.ruleTypeColor, c.color) << c.frontmatter.toStdString();
        EXPECT_EQ(a.ruleTypeDescription, c.description) << c.frontmatter.toStdString();
    }
}

TEST(CursorAnalysis, FrontmatterValuesOnlyOfTheirOwnType) {
    // alwaysApply is kept only as a boolean and description only as text. A quoted "true" leaves
    // alwaysApply absent, while an empty quoted description is kept as an empty string.
    const CursorAnalysis always = analyze("---\nalwaysApply: true\ndescription: Style\n---\n");
    EXPECT_TRUE(always.hasFrontmatter);
    EXPECT_EQ(always.alwaysApply, true);
    EXPECT_EQ(always.description, QStringLiteral("Style"));

    const CursorAnalysis emptyDescription =
        analyze("---\nalwaysApply: false\ndescription: \"\"\n---\n");
    EXPECT_EQ(emptyDescription.alwaysApply, false);
    EXPECT_EQ(emptyDescription.description, QString());

    const CursorAnalysis quoted = analyze("---\nalwaysApply: \"true\"\n---\n");
    EXPECT_FALSE(quoted.alwaysApply.has_value());

    const CursorAnalysis none = analyze("# Rule\nno frontmatter\n");
    EXPECT_FALSE(none.hasFrontmatter);
    EXPECT_EQ(none.ruleType, "Manual");
    EXPECT_FALSE(none.description.has_value());
    EXPECT_FALSE(none.isLegacy);

    // Without a closing "---" the block is not frontmatter, so its alwaysApply is ignored.
    const CursorAnalysis unclosed = analyze("---\nalwaysApply: true\n");
    EXPECT_FALSE(unclosed.hasFrontmatter);
    EXPECT_EQ(unclosed.ruleType, "Manual");

    // The legacy flag follows the ".cursorrules" file name, not the content.
    const CursorAnalysis legacy = analyze("Use tabs.\n", "/p/.cursorrules");
    EXPECT_TRUE(legacy.isLegacy);
    EXPECT_EQ(legacy.ruleType, "Manual");
}

TEST(CursorAnalysis, ReferencesAreEveryAtRunInOrder) {
    struct Case {
        QString content;
        QStringList references;
    };
    // A reference is "@" followed by a run of letters, digits, combining marks, '.', '/', '_' or
    // '-'. A bare "@" gives nothing. An e-mail address gives its domain part, "@" included.
    // Repeated references are kept.
    const Case cases[] = {
        {"See @src/main.ts and @src/main.ts", {"@src/main.ts", "@src/main.ts"}},
        {"(@docs/a.md), @b.md, @ alone @", {"@docs/a.md", "@b.md"}},
        {"mail me@example.com", {"@example.com"}},
        {"@./x_y-z.v2/", {"@./x_y-z.v2/"}},
        {"@cafe\u0301.md", {"@cafe\u0301.md"}},
        {"@a\r\n@b", {"@a", "@b"}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(analyze(c.content).fileReferences, c.references) << c.content.toStdString();
}

TEST(CursorAnalysis, LinesCountCrLfOnce) {
    // CR LF counts as one break. A trailing break adds an empty last line, and empty text counts
    // 1.
    EXPECT_EQ(analyze("a\r\nb").lineCount, 2);
    EXPECT_EQ(analyze("a\n").lineCount, 2);
    EXPECT_EQ(analyze("").lineCount, 1);
}
