/*
 * Runs FileTreeScanner over real folders built in a temporary directory and checks the FileItem
 * trees it returns. scanProjectRoot keeps only assistant files and folders at the top and descends
 * into the folders it keeps; scanDirectory lists one folder and its subfolders. A folder's
 * children are optional: an empty list means the folder was walked and is empty, while no list
 * means it was listed but not entered, which is what happens to link loops, links that lead out of
 * the scanned root and folders past maxDepth. Order is folders first, then names without regard to
 * case, and a name that is not valid UTF-8 is dropped with one logged line.
 */
#include "model/file_tree_scanner.h"

#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include <unistd.h>

using testsupport::writeFile;

namespace {

// Works for both the QList the root scan returns and the std::vector of children, since both hold
// FileItem.
template <typename Items> QStringList names(const Items& items) {
    QStringList result;
    for (const FileItem& item : items)
        result.append(item.name);
    return result;
}

// Two overloads because root results and children use different containers; the pointer refers
// into the container and is only valid while it lives.
const FileItem* find(const std::vector<FileItem>& items, const QString& name) {
    for (const FileItem& item : items) {
        if (item.name == name)
            return &item;
    }
    return nullptr;
}

const FileItem* find(const QList<FileItem>& items, const QString& name) {
    for (const FileItem& item : items) {
        if (item.name == name)
            return &item;
    }
    return nullptr;
}

// Counts every item at every depth; an item without a children list counts once, whether it is a
// file or an unwalked folder.
int countItems(const std::vector<FileItem>& items) {
    int count = 0;
    for (const FileItem& item : items)
        count += 1 + (item.children ? countItems(*item.children) : 0);
    return count;
}

class FileTreeTest : public ::testing::Test {
protected:
    QString path(const QString& relative) const { return m_dir.filePath(relative); }
    void file(const QString& relative) { writeFile(path(relative), "x"); }
    void folder(const QString& relative) { QDir().mkpath(path(relative)); }
    // A relative target is resolved from the link's own folder, so ".." in ".claude/skills/a/up"
    // points back to skills; an ASSERT failing here ends only this helper, not the test.
    void link(const QString& target, const QString& relative) {
        ASSERT_TRUE(QFile::link(target, path(relative))) << relative.toStdString();
    }
    QTemporaryDir m_dir;
};

} // namespace

// The top level keeps the root CLAUDE.md, README.md and .mcp.json but drops package.json,
// .gitignore and src; inside .claude the folder sorts before the hidden file, and hidden names are
// kept there.
TEST_F(FileTreeTest, TopLevelKeepsOnlyAssistantFilesAndFolders) {
    for (const char* name : {"CLAUDE.md", "README.md", "package.json", ".gitignore", ".mcp.json",
                             "src/CLAUDE.md", ".claude/.hidden", ".claude/commands/review.md"})
        file(name);
    const QList<FileItem> items = FileTreeScanner::scanProjectRoot(path("."));
    EXPECT_EQ(names(items), QStringList({".claude", ".mcp.json", "CLAUDE.md", "README.md"}));

    const FileItem* claude = find(items, ".claude");
    ASSERT_TRUE(claude && claude->children);
    EXPECT_EQ(names(*claude->children), QStringList({"commands", ".hidden"}));
    const FileItem* commands = find(*claude->children, "commands");
    ASSERT_TRUE(commands && commands->children);
    EXPECT_EQ(names(*commands->children), QStringList({"review.md"}));
    // A plain file carries no children list at all, not an empty one.
    EXPECT_FALSE(find(items, "CLAUDE.md")->children.has_value());
}

TEST_F(FileTreeTest, TopLevelFilterTable) {
    struct Case {
        const char* name;
        bool isFolder;
        bool shown;
    };
    // The shown rows show that names match exactly except README, which matches in any case
    // ("ReadMe.MD"); that a folder named like a kept file (.mcp.json, CLAUDE.md) is dropped; and
    // that a file named .claude is kept.
    const Case cases[] = {
        {"AGENTS.md", false, true},      {"AGENTS.override.md", false, true},
        {"GEMINI.md", false, true},      {"CLAUDE.local.md", false, true},
        {"CONVENTIONS.md", false, true}, {".cursorrules", false, true},
        {".windsurfrules", false, true}, {".aider.conf.yml", false, true},
        {"ReadMe.MD", false, true},      {"claude.md", false, false},
        {"notes.md", false, false},      {".env", false, false},
        {".github", true, true},         {".cursor", true, true},
        {".windsurf", true, true},       {".mcp.json", true, false},
        {"CLAUDE.md", true, false},      {"docs", true, false},
        {".vscode", true, false},        {".claude", false, true},
    };
    for (const Case& c : cases) {
        if (c.isFolder)
            folder(c.name);
        else
            file(c.name);
    }
    const QList<FileItem> items = FileTreeScanner::scanProjectRoot(path("."));
    for (const Case& c : cases)
        EXPECT_EQ(find(items, c.name) != nullptr, c.shown) << c.name;
    // Thirteen rows are marked shown, so this also proves nothing unexpected appears at the top.
    EXPECT_EQ(items.size(), 13);
}

TEST_F(FileTreeTest, ProjectInsideAnAssistantFolderShowsAllItsFiles) {
    for (const char* name : {".claude/notes.txt", ".claude/settings.json", ".claude/.secret",
                             ".claude/skills/a/SKILL.md", ".claude/plugins/x.json"})
        file(name);
    // With .claude itself as the root, plain files are kept, but subfolders such as skills and
    // plugins and the hidden .secret are left out.
    const QList<FileItem> items = FileTreeScanner::scanProjectRoot(path(".claude"));
    EXPECT_EQ(names(items), QStringList({"notes.txt", "settings.json"}))
        << "other folders and hidden names stay out even here";
}

// The empty .github is walked and gets an empty list; the two scans give the same names, yet no
// item from one equals an item from the other, so each scan makes new ids.
TEST_F(FileTreeTest, EmptyFolderHasAnEmptyListAndScansMakeNewIds) {
    folder(".github");
    file(".cursor/rules/a.mdc");
    const QList<FileItem> first = FileTreeScanner::scanProjectRoot(path("."));
    const QList<FileItem> second = FileTreeScanner::scanProjectRoot(path("."));
    const FileItem* github = find(first, ".github");
    ASSERT_TRUE(github && github->children);
    EXPECT_TRUE(github->children->empty());
    EXPECT_EQ(names(first), names(second));
    for (const FileItem& a : first) {
        for (const FileItem& b : second)
            EXPECT_NE(a, b);
    }
}

// A missing path and a path that is a file both give an empty result instead of an error.
TEST_F(FileTreeTest, UnlistableFolderGivesAnEmptyList) {
    file("plain.md");
    EXPECT_TRUE(FileTreeScanner::scanProjectRoot(path("missing")).isEmpty());
    EXPECT_TRUE(FileTreeScanner::scanDirectory(path("missing")).empty());
    EXPECT_TRUE(FileTreeScanner::scanDirectory(path("plain.md")).empty());
}

// The expected order puts "_u.md" before "A.md": '_' sorts before 'a' but after 'A', so names are
// compared as if lower-cased.
TEST_F(FileTreeTest, FoldersFirstThenNamesIgnoringCase) {
    for (const char* name : {"b.md", "A.md", "C.md", "a2.md", "zeta/x", "Alpha/x", "_u.md"})
        file(QStringLiteral("d/") + name);
    const std::vector<FileItem> items = FileTreeScanner::scanDirectory(path("d"));
    EXPECT_EQ(names(items),
              QStringList({"Alpha", "zeta", "_u.md", "A.md", "a2.md", "b.md", "C.md"}));
}

// The three links reach an ancestor, the folder itself and skills a second time; each is listed as
// a directory, but only the real skills folder is entered, giving six items in all.
TEST_F(FileTreeTest, LinkLoopsAreListedButNotWalked) {
    file(".claude/skills/a/SKILL.md");
    link("..", ".claude/skills/a/up");     // back to skills: an ancestor
    link(path(".claude"), ".claude/self"); // the folder itself
    link("skills", ".claude/zz-skills");   // a second way into skills
    const QList<FileItem> items = FileTreeScanner::scanProjectRoot(path("."));
    const FileItem* claude = find(items, ".claude");
    ASSERT_TRUE(claude && claude->children);
    EXPECT_EQ(names(*claude->children), QStringList({"self", "skills", "zz-skills"}));
    for (const char* name : {"self", "zz-skills"}) {
        const FileItem* linked = find(*claude->children, name);
        ASSERT_TRUE(linked);
        EXPECT_TRUE(linked->isDirectory);
        EXPECT_FALSE(linked->children.has_value()) << name;
    }
    // skills, a, SKILL.md, up (listed, not entered), self, zz-skills
    EXPECT_EQ(countItems(*claude->children), 6);
}

// ext points outside the project and is listed but not entered; in points to shared inside the
// project, so it is walked and shows rule.md.
TEST_F(FileTreeTest, LinksOutOfTheProjectAreNotWalked) {
    file("outside/private.md");
    file("project/.claude/commands/x.md");
    file("project/shared/rule.md");
    link(path("outside"), "project/.claude/ext");
    link("../shared", "project/.claude/in");
    const QList<FileItem> items = FileTreeScanner::scanProjectRoot(path("project"));
    const FileItem* claude = find(items, ".claude");
    ASSERT_TRUE(claude && claude->children);
    const FileItem* ext = find(*claude->children, "ext");
    ASSERT_TRUE(ext);
    EXPECT_TRUE(ext->isDirectory);
    EXPECT_FALSE(ext->children.has_value());
    const FileItem* in = find(*claude->children, "in");
    ASSERT_TRUE(in && in->children);
    EXPECT_EQ(names(*in->children), QStringList({"rule.md"}));

    // Scanned on its own, a folder is its own boundary.
    const std::vector<FileItem> alone = FileTreeScanner::scanDirectory(path("project/.claude"));
    // With .claude as the root, in leads out of the scanned folder, so it is no longer walked.
    EXPECT_FALSE(find(alone, "in")->children.has_value());
}

// .claude sorts first, so its gh link reaches .github before the top-level entry; .github must
// still be listed and walked at the top, while .windsurf, a link to the project itself, and
// .cursor, a link to its parent, are listed but not entered.
TEST_F(FileTreeTest, AssistantFolderReachedEarlierThroughALinkIsStillListed) {
    file("p/.github/copilot-instructions.md");
    folder("p/.claude");
    link("../.github", "p/.claude/gh");
    link(".", "p/.windsurf"); // the project itself
    link("..", "p/.cursor");  // a folder that holds the project
    const QList<FileItem> items = FileTreeScanner::scanProjectRoot(path("p"));
    EXPECT_EQ(names(items), QStringList({".claude", ".cursor", ".github", ".windsurf"}));
    const FileItem* github = find(items, ".github");
    ASSERT_TRUE(github && github->children);
    EXPECT_EQ(names(*github->children), QStringList({"copilot-instructions.md"}));
    EXPECT_FALSE(find(items, ".windsurf")->children.has_value());
    EXPECT_FALSE(find(items, ".cursor")->children.has_value());
}

// A top-level assistant folder that is a link to a folder outside the project is listed as a
// directory but not entered.
TEST_F(FileTreeTest, LinkedAssistantFolderOutsideTheProjectIsNotWalked) {
    file("dotfiles/claude/commands/x.md");
    folder("project");
    link(path("dotfiles/claude"), "project/.claude");
    const QList<FileItem> items = FileTreeScanner::scanProjectRoot(path("project"));
    ASSERT_EQ(names(items), QStringList({".claude"}));
    EXPECT_TRUE(items.first().isDirectory);
    EXPECT_FALSE(items.first().children.has_value());
}

// Builds a chain eight levels deeper than maxDepth and follows the first child down; after exactly
// maxDepth steps the item is a folder with no children list, so leaf.md is never reached.
TEST_F(FileTreeTest, DepthIsBounded) {
    QString deep = QStringLiteral("d");
    for (int i = 0; i < FileTreeScanner::maxDepth + 8; ++i)
        deep += QStringLiteral("/n");
    file(deep + "/leaf.md");
    std::vector<FileItem> level = FileTreeScanner::scanDirectory(path("d"));
    int depth = 0;
    while (!level.empty() && level.front().children) {
        std::vector<FileItem> next = *level.front().children;
        level = std::move(next);
        ++depth;
    }
    EXPECT_EQ(depth, FileTreeScanner::maxDepth);
    ASSERT_FALSE(level.empty());
    EXPECT_TRUE(level.front().isDirectory);
}

// Creates the real U+FFFD name normally and the raw 0xFF name through fopen, since a QString path
// cannot hold the invalid byte; only the first may appear, and the scan must log exactly one line.
TEST_F(FileTreeTest, ANameThatIsNotTextIsLeftOutSoNoRowNamesItsSibling) {
    // "\xff.md" would read as "\uFFFD.md", the real name of its sibling.
    file(".claude/" + QString(QChar(0xFFFD)) + ".md");
    const QByteArray bad = QFile::encodeName(path(".claude")) + "/\xff.md";
    FILE* raw = std::fopen(bad.constData(), "w");
    ASSERT_NE(raw, nullptr);
    std::fclose(raw);
    testsupport::OutputCapture output;
    const QList<FileItem> items = FileTreeScanner::scanProjectRoot(path(".claude"));
    EXPECT_EQ(names(items), QStringList{QString(QChar(0xFFFD)) + ".md"});
    ASSERT_EQ(output.lines().size(), 1);
    EXPECT_TRUE(output.lines().first().contains("not valid UTF-8"));
    ::unlink(bad.constData()); // the temporary folder's own clean-up cannot name it
}
