/*
 * Tests analyzeCodex against real folders in a temporary directory. The scope comes from the path
 * first (a global folder under the given home) and then from a ".git" entry in the file's own
 * folder. The fixture writes files and folders under one temporary root and passes its "home"
 * subfolder as the home folder. Because the override check and the scope are read from disk on
 * each call, tests change the tree between calls. The final test covers section titles, line
 * counts and the quarter-of-characters token estimate.
 */
#include "inspector/codex_analysis.h"

#include "support/test_support.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Holds a QTemporaryDir, which is removed with the fixture after each test.
class CodexAnalysisTest : public ::testing::Test {
protected:
    // ASSERT here stops the test before any path is built inside a directory that failed to be
    // created.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString path(const QString& relative) const { return m_dir.filePath(relative); }
    QString home() const { return path(QStringLiteral("home")); }
    // Writes the content and returns the file's path. The default content matters only where
    // sections or counts are checked.
    QString file(const QString& relative, const QByteArray& content = "# Agents\n") const {
        return testsupport::writeFile(path(relative), content);
    }
    void folder(const QString& relative) const { QDir().mkpath(path(relative)); }

    // The content defaults to empty. Only section, line and token checks pass text.
    CodexAnalysis analyze(const QString& filePath, const QString& content = QString()) const {
        return analyzeCodex(FileItem::make(filePath), content, home());
    }

private:
    QTemporaryDir m_dir;
};

} // namespace

// Both a ".git" folder and a ".git" file with a gitdir line make the scope "Repository". A ".git"
// folder higher up does not. Any ".codex" folder is global, as is a home prefix with no separator,
// which catches ".codex-old".
TEST_F(CodexAnalysisTest, LevelFromThePathThenTheGitEntryBesideTheFile) {
    folder("repo/.git");
    const QString root = file("repo/AGENTS.md");
    const QString sub = file("repo/sub/AGENTS.md");
    file("linked/.git", "gitdir: /elsewhere/.git/worktrees/linked\n");
    const QString linked = file("linked/AGENTS.md");
    folder("home/.codex/.git");
    const QString global = file("home/.codex/AGENTS.md");
    const QString old = file("home/.codex-old/AGENTS.md");
    folder("repo/.codex");
    const QString inProject = file("repo/.codex/AGENTS.md");

    struct Case {
        QString path;
        QString scope;
        NamedColor color;
        QString description;
    };
    const Case cases[] = {
        {root, "Repository", NamedColor::blue, "Applies to this repository"},
        {linked, "Repository", NamedColor::blue, "Applies to this repository"},
        // The repository root higher up does not count.
        {sub, "Subdirectory", NamedColor::green, "Scoped to this subdirectory"},
        // Global wins over a ".git" in the same folder.
        {global, "Global", NamedColor::purple, "Applies to all repositories"},
        {old, "Global", NamedColor::purple, "Applies to all repositories"},
        {inProject, "Global", NamedColor::purple, "Applies to all repositories"},
    };
    for (const Case& c : cases) {
        const CodexAnalysis a = analyze(c.path);
        EXPECT_EQ(a.scope, c.scope) << c.path.toStdString();
        EXPECT_EQ(a.scopeColor, c.color) << c.path.toStdString();
        EXPECT_EQ(a.scopeDescription, c.description) << c.path.toStdString();
    }
}

// Nothing is cached between calls: adding ".git" and an override file changes the next result, and
// removing the override clears it again.
TEST_F(CodexAnalysisTest, FollowsTheFileSystemAtEveryCall) {
    const QString agents = file("p/AGENTS.md");
    EXPECT_EQ(analyze(agents).scope, "Subdirectory");
    EXPECT_FALSE(analyze(agents).hasOverride);

    folder("p/.git");
    const QString override = file("p/AGENTS.override.md");
    EXPECT_EQ(analyze(agents).scope, "Repository");
    EXPECT_TRUE(analyze(agents).hasOverride);
    // The override file itself finds itself.
    EXPECT_TRUE(analyze(override).hasOverride);

    ASSERT_TRUE(QFile::remove(override));
    EXPECT_FALSE(analyze(agents).hasOverride);
}

// The FileItem carries only a name, so it has no folder of its own to resolve against.
TEST_F(CodexAnalysisTest, AFileWithoutAPathLooksNowhere) {
    // The working folder holds ".git" and an override; a file without a path
    // must not borrow them.
    folder("cwd/.git");
    file("cwd/AGENTS.override.md");
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(path("cwd")));
    FileItem pathless;
    pathless.name = QStringLiteral("AGENTS.md");
    const CodexAnalysis a = analyzeCodex(pathless, QString(), home());
    // The working folder is restored right after the call, before any check can fail.
    QDir::setCurrent(previous);
    EXPECT_EQ(a.scope, "Subdirectory");
    EXPECT_FALSE(a.hasOverride);
}

// Only "## " at column zero counts. With CR LF breaks and no final break, the five lines count 5.
// The token estimate is characters divided by four, rounded down: 7 gives 1, 8 gives 2 and 3 gives
// 0. The four accented letters count as 4 characters, so they give 1.
TEST_F(CodexAnalysisTest, SectionsLinesAndTokens) {
    const QString agents = file("p/AGENTS.md");
    const CodexAnalysis a =
        analyze(agents, "## Build\r\n##Build\r\n  ## Build\r\n### Build\r\n## Build");
    EXPECT_EQ(a.sections, (QStringList{"Build", "Build"}));
    EXPECT_EQ(a.lineCount, 5);

    const CodexAnalysis empty = analyze(agents);
    EXPECT_TRUE(empty.sections.isEmpty());
    EXPECT_EQ(empty.lineCount, 1);
    EXPECT_EQ(empty.tokenEstimate, 0);

    EXPECT_EQ(analyze(agents, "abcdefg").tokenEstimate, 1);
    EXPECT_EQ(analyze(agents, "abcdefgh").tokenEstimate, 2);
    EXPECT_EQ(analyze(agents, "abc").tokenEstimate, 0);
    EXPECT_EQ(analyze(agents, "e\u0301e\u0301e\u0301e\u0301").tokenEstimate, 1);
}
