#include "inspector/gemini_analysis.h"

#include <gtest/gtest.h>

namespace {

const QString home = QStringLiteral("/home/ann");

GeminiAnalysis analyze(const QString& content, const QString& path = "/work/p/GEMINI.md") {
    return analyzeGemini(FileItem::make(path), content, home);
}

} // namespace

TEST(GeminiAnalysis, ScopeWithTheHomeFolderGiven) {
    struct Case {
        QString path;
        bool global;
    };
    const Case cases[] = {
        {"/home/ann/.gemini/GEMINI.md", true},     {"/work/p/.gemini/GEMINI.md", true},
        {"/home/ann/.gemini-old/GEMINI.md", true}, {"/work/p/GEMINI.md", false},
        {"/home/ann/p/GEMINI.md", false},          {"/work/.gemini-old/GEMINI.md", false},
    };
    for (const Case& c : cases) {
        const GeminiAnalysis a = analyze(QString(), c.path);
        EXPECT_EQ(a.scope, c.global ? "Global" : "Project") << c.path.toStdString();
        EXPECT_EQ(a.scopeColor, c.global ? NamedColor::purple : NamedColor::indigo);
        EXPECT_EQ(a.scopeDescription,
                  c.global ? "Applies to all projects" : "Applies to this project");
    }
    // The real home is not consulted.
    EXPECT_EQ(
        analyzeGemini(FileItem::make("/home/ann/.gemini-old/GEMINI.md"), QString(), "/home/bob")
            .scope,
        "Project");
}

TEST(GeminiAnalysis, ImportsBeginWithADotOrSlash) {
    struct Case {
        QString content;
        QStringList imports;
    };
    const Case cases[] = {
        {"@./docs/style.md @../shared/rules.md @/abs/notes.md",
         {"@./docs/style.md", "@../shared/rules.md", "@/abs/notes.md"}},
        {"@docs/style.md and @ alone", {}},
        {"see @./a.md, then", {"@./a.md"}},
        {"see @./a.md.", {"@./a.md."}},
        {"twice @./a.md\nand @./a.md", {"@./a.md", "@./a.md"}},
        {"(@./x_y-z.md)", {"@./x_y-z.md"}},
        // Combining marks belong to the name.
        {"@./cafe\u0301.md", {"@./cafe\u0301.md"}},
        {"@./a.md\r\n@./b.md", {"@./a.md", "@./b.md"}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(analyze(c.content).imports, c.imports) << c.content.toStdString();
}

TEST(GeminiAnalysis, SectionsAndLines) {
    const GeminiAnalysis a = analyze("## Title\n##Word\n### Deep\n## \n##  Blank\n## Title");
    EXPECT_EQ(a.sections, (QStringList{"Title", "", " Blank", "Title"}));
    EXPECT_EQ(analyze("a\r\nb").lineCount, 2);
    EXPECT_EQ(analyze("a\n").lineCount, 2);

    const GeminiAnalysis empty = analyze(QString());
    EXPECT_TRUE(empty.imports.isEmpty());
    EXPECT_TRUE(empty.sections.isEmpty());
    EXPECT_EQ(empty.lineCount, 1);
}
