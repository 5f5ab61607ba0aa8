#include "inspector/memory_analysis.h"

#include <gtest/gtest.h>

namespace {

TEST(MemoryLevel, ByNameThenPath) {
    const QString home = "/home/ann";
    struct Case {
        QString name;
        QString path;
        MemoryLevel level;
    };
    const QList<Case> cases{
        {"CLAUDE.local.md", "/home/ann/.claude/CLAUDE.local.md", MemoryLevel::local},
        {"CLAUDE.local.md", "/work/app/CLAUDE.local.md", MemoryLevel::local},
        {"CLAUDE.md", "/home/ann/.claude/CLAUDE.md", MemoryLevel::user},
        {"CLAUDE.md", "/work/app/.claude/CLAUDE.md", MemoryLevel::project},
        {"CLAUDE.md", "/work/app/CLAUDE.md", MemoryLevel::project},
        {"CLAUDE.md", "/home/ann/.claude-backup/CLAUDE.md", MemoryLevel::user},
        {"CLAUDE.md", "/home/ann/app/CLAUDE.md", MemoryLevel::project},
    };
    for (const Case& c : cases)
        EXPECT_EQ(memoryLevel(c.name, c.path, home), c.level) << c.path.toStdString();
}

TEST(MemoryImports, DistinctSortedReferences) {
    const QList<std::pair<QString, QStringList>> cases{
        {"", {}},
        {"See @docs/a.md and @docs/a.md.", {"@docs/a.md", "@docs/a.md."}},
        {"@b @a @b", {"@a", "@b"}},
        {"mail ann@example.com", {"@example.com"}},
        {"@@name", {"@name"}},
        {"@ alone, and @", {}},
        // A combining mark belongs to the name it follows.
        {QString::fromUtf8("@cafe\xCC\x81.md"), {QString::fromUtf8("@cafe\xCC\x81.md")}},
        {"@~/x", {}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(memoryImports(text), expected) << text.toStdString();
}

TEST(MemorySections, HeadingsOutsideCodeByPosition) {
    auto shown = [](const QString& text) {
        QStringList out;
        for (const MemorySection& s : memorySections(text))
            out.append(QString::number(s.level) + u'|' + s.title);
        return out;
    };
    const QList<std::pair<QString, QStringList>> cases{
        {"# A\n## B", {"1|A", "2|B"}},
        {"  #  Indented  ", {"1|Indented"}},
        {"#NoSpace", {"1|NoSpace"}},
        {"####\n###   ", {}},
        {"####### Seven", {"7|Seven"}},
        {"# Same\n# Same", {"1|Same", "1|Same"}},
        {"# Install\n```bash\n# install deps\nnpm i\n```\n## Run", {"1|Install", "2|Run"}},
        {"\u00A0# Space", {"1|Space"}},
        {"# One\r\n\r\n  ## Two \r\n### Three", {"1|One", "2|Two", "3|Three"}},
        {"\uFEFF# Marked\n## Next", {"1|Marked", "2|Next"}},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(shown(text), expected) << text.toStdString();
        // The spans the outline is painted from point at the same titles.
        QStringList spans;
        for (const HeadingSpan& s : memoryHeadingSpans(text))
            spans.append(QString::number(s.level) + u'|' + text.mid(s.titleStart, s.titleLength));
        EXPECT_EQ(spans, expected) << text.toStdString();
    }
}

TEST(MemoryStats, CountsCharactersTokensAndLines) {
    const QList<std::pair<QString, MemoryStats>> cases{
        {"", {0, 0, 1}},
        {"abcdefg", {1, 7, 1}},
        {"abc", {0, 3, 1}},
        {"a\n", {0, 2, 2}},
        {"a\r\nb", {0, 3, 2}}, // CR LF is one character and one break
        {QString::fromUtf8("e\xCC\x81\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"), {0, 2, 1}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(memoryStats(text), expected) << text.toStdString();
}

} // namespace
