/*
 * Exercises the editor state's handling of a single open document, inside a temporary folder and
 * home: opening, selecting, editing, inserting at the cursor, saving, deleting and creating files.
 * Each test writes files with the fixture's helpers and drives the state through its public calls.
 * It then compares the buffer, the dirty flag, the cursor and the bytes on disk. Several tests
 * cover unreadable or unwritable files, links, named pipes and changes made on disk behind the
 * editor. They check that a refused operation leaves disk and buffer as they were and reports an
 * error line, and in the full-disk case and the user-started failures also a failure signal.
 */
#include "workspace/editor_state.h"

#include "platform/text.h"
#include "snippets/claude_snippet.h"
#include "snippets/claude_template_section.h"
#include "snippets/skill_snippet.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>

#include <functional>

#include <gtest/gtest.h>

using testsupport::CleanSettings;
using testsupport::OutputCapture;
using testsupport::readFile;
using testsupport::TempHome;
using testsupport::writeFile;

namespace {

class DocumentTest : public ::testing::Test {
protected:
    // Paths are relative to a fresh temporary folder, so every test starts empty.
    QString dir(const QString& relative) const { return m_dir.filePath(relative); }
    // A fresh item for the path, as a rescan of the tree would make it.
    FileItem item(const QString& relative) const { return FileItem::make(dir(relative)); }
    // Writes the file first and then selects it, which loads it into the editor; the returned item
    // is the one selected.
    FileItem open(const QString& relative, const QByteArray& content) {
        writeFile(dir(relative), content);
        const FileItem file = item(relative);
        state.selectFile(file);
        return file;
    }

    CleanSettings m_settings;
    TempHome m_home;
    QTemporaryDir m_dir;
    // Collects the error lines the state prints, read back through lines().
    OutputCapture m_output;
    // Members are built in declaration order, so settings, home and output capture exist before
    // the state, and the state is destroyed first.
    EditorState state;
};

} // namespace

TEST_F(DocumentTest, OpeningReadsTheFileWithItsOwnLineEndings) {
    open("p/CLAUDE.md", "# T\r\nline\rold mac\n");
    // Mixed CR LF, lone CR and LF endings are kept byte for byte.
    EXPECT_EQ(state.editorContent(), "# T\r\nline\rold mac\n");
    EXPECT_EQ(state.originalContent(), state.editorContent());
    EXPECT_FALSE(state.hasUnsavedChanges());
    EXPECT_TRUE(state.isDocumentLoaded());
    EXPECT_EQ(state.windowTitle(), "CLAUDE.md");

    state.updateContent("# T\r\nline\rold mac\nmore");
    ASSERT_TRUE(state.saveFile());
    // A save writes the buffer exactly, without normalising its endings.
    EXPECT_EQ(readFile(dir("p/CLAUDE.md")), "# T\r\nline\rold mac\nmore");
}

TEST_F(DocumentTest, SelectingTheOpenFileAgainClosesItByPath) {
    open("p/CLAUDE.md", "text");
    state.updateContent("unsaved");
    state.selectFile(item("p/CLAUDE.md")); // a new id, as after a rescan
    // Selecting the open file again closes it even though the item is new; the unsaved text is
    // dropped, not written.
    EXPECT_FALSE(state.selectedFile().has_value());
    EXPECT_TRUE(state.editorContent().isEmpty());
    EXPECT_TRUE(state.originalContent().isEmpty());
    EXPECT_FALSE(state.hasUnsavedChanges());
    EXPECT_EQ(readFile(dir("p/CLAUDE.md")), "text");
    EXPECT_EQ(state.windowTitle(), "No File Selected");
}

TEST_F(DocumentTest, SelectingAnotherFileDiscardsEditsAndReturnsToRaw) {
    open("p/CLAUDE.md", "one");
    state.updateContent("edited");
    // Form mode is set so the next open can be seen to return to raw.
    state.setEditorMode(EditorMode::form);
    const FileItem other = open("p/AGENTS.md", "two");
    EXPECT_EQ(state.selectedFile(), other);
    EXPECT_EQ(state.editorContent(), "two");
    EXPECT_FALSE(state.hasUnsavedChanges());
    EXPECT_EQ(state.editorMode(), EditorMode::raw);
    EXPECT_EQ(readFile(dir("p/CLAUDE.md")), "one");
}

TEST_F(DocumentTest, SelectingAFolderChangesNothing) {
    open("p/CLAUDE.md", "one");
    QDir().mkpath(dir("p/.claude"));
    QSignalSpy spy(&state, &EditorState::selectedFileChanged);
    state.selectFile(item("p/.claude"));
    // No selection change is signalled, and the open document stays.
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(state.editorContent(), "one");
}

// A byte-order mark belongs to the file, not to its text: the buffer holds
// what follows it, inserts at the top go after it, and a save writes it back
// exactly when the file had one.
TEST_F(DocumentTest, AByteOrderMarkStaysOutOfTheBufferAndIsWrittenBack) {
    const QByteArray mark("\xEF\xBB\xBF");
    open("p/CLAUDE.md", mark + "# T\r\n");
    EXPECT_EQ(state.editorContent(), "# T\r\n");
    EXPECT_EQ(state.originalContent(), "# T\r\n");
    EXPECT_FALSE(state.hasUnsavedChanges());

    // Cursor 0 puts the insert at the top of the text, after the mark.
    state.setCursorPosition(0);
    state.insertText("# New\n");
    // The inserted LF becomes CR LF because the file uses CR LF.
    EXPECT_EQ(state.editorContent(), "# New\r\n# T\r\n");
    ASSERT_TRUE(state.saveFile());
    EXPECT_EQ(readFile(dir("p/CLAUDE.md")), mark + "# New\r\n# T\r\n");
    EXPECT_EQ(state.originalContent(), "# New\r\n# T\r\n");

    // A template replaces the text, not the file's mark; emptied, the file keeps only it.
    state.replaceContent("# Other\n");
    ASSERT_TRUE(state.saveFile());
    EXPECT_EQ(readFile(dir("p/CLAUDE.md")), mark + "# Other\r\n");
    state.updateContent("");
    ASSERT_TRUE(state.saveFile());
    // An empty buffer still saves the mark alone.
    EXPECT_EQ(readFile(dir("p/CLAUDE.md")), mark);

    // Only the first mark is the file's: a second one is text.
    open("p/AGENTS.md", mark + mark + "x");
    // The second mark stays in the buffer as a character.
    EXPECT_EQ(state.editorContent(), QString(QChar(0xFEFF)) + "x");
    ASSERT_TRUE(state.saveFile());
    EXPECT_EQ(readFile(dir("p/AGENTS.md")), mark + mark + "x");

    // The next file opened decides for itself.
    open("p/GEMINI.md", "plain");
    state.updateContent("plain text");
    ASSERT_TRUE(state.saveFile());
    EXPECT_EQ(readFile(dir("p/GEMINI.md")), "plain text");
}

TEST_F(DocumentTest, TypingBackToTheSavedTextIsClean) {
    open("p/CLAUDE.md", "abc");
    QSignalSpy dirtySpy(&state, &EditorState::hasUnsavedChangesChanged);
    state.updateContent("abcd");
    state.updateContent("abcde");
    EXPECT_TRUE(state.hasUnsavedChanges());
    state.updateContent("abc");
    EXPECT_FALSE(state.hasUnsavedChanges());
    // Two changes: dirty on the first edit, unchanged on the second, clean on the third.
    EXPECT_EQ(dirtySpy.count(), 2);
}

TEST_F(DocumentTest, UnreadableFilesOpenAsErrorTextThatIsNeverSaved) {
    QDir().mkpath(dir("p/folder.md"));
    QFile big(dir("p/big.md"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // One byte more than 16 MiB; the test expects this size to open as an error.
    ASSERT_TRUE(big.resize(16 * 1024 * 1024 + 1));
    big.close();
    // Latin-1 bytes that are not valid UTF-8; the test expects them to open as an error.
    const QByteArray latin1("# Caf\xE9\r\n");
    writeFile(dir("p/CLAUDE.md"), latin1);

    // Every case shows error text, blocks editing and refuses to save.
    for (const char* name : {"p/CLAUDE.md", "p/missing.md", "p/big.md", "p/folder.md"}) {
        FileItem file = item(name);
        file.isDirectory = false; // a stale item: the entry became a folder
        state.selectFile(file);
        ASSERT_TRUE(state.selectedFile().has_value()) << name;
        EXPECT_TRUE(state.editorContent().startsWith("Error loading file: ")) << name;
        EXPECT_FALSE(state.isDocumentLoaded()) << name;
        EXPECT_TRUE(state.originalContent().isEmpty());
        EXPECT_FALSE(state.hasUnsavedChanges());
        EXPECT_FALSE(state.canUseFormMode()) << name;

        const QString errorText = state.editorContent();
        state.updateContent("replacement");
        state.insertText("more");
        // Edits and inserts leave the error text unchanged.
        EXPECT_EQ(state.editorContent(), errorText);
        EXPECT_FALSE(state.hasUnsavedChanges());
        EXPECT_FALSE(state.saveFile()) << name;
    }
    // None of the failed opens touched the disk.
    EXPECT_EQ(readFile(dir("p/CLAUDE.md")), latin1);
    EXPECT_FALSE(QFile::exists(dir("p/missing.md")));
    EXPECT_EQ(QFileInfo(dir("p/big.md")).size(), 16 * 1024 * 1024 + 1);

    // A good file opened afterwards is editable again.
    open("p/AGENTS.md", "ok");
    EXPECT_TRUE(state.isDocumentLoaded());
    state.updateContent("ok!");
    EXPECT_TRUE(state.saveFile());
}

TEST_F(DocumentTest, FailedSaveKeepsTheBufferDirty) {
    open("p/sub/CLAUDE.md", "one");
    state.updateContent("two");
    // Removing the folder makes the next save fail.
    ASSERT_TRUE(QDir(dir("p/sub")).removeRecursively());
    EXPECT_FALSE(state.saveFile());
    EXPECT_TRUE(state.hasUnsavedChanges());
    EXPECT_EQ(state.editorContent(), "two");
    // Exactly one error line is printed for the failure.
    ASSERT_EQ(m_output.lines().size(), 1);
    EXPECT_TRUE(m_output.lines().first().startsWith("Error saving file: "));

    state.selectFile(item("p/sub/CLAUDE.md")); // closes
    // After closing, a save has nothing to write and returns false.
    EXPECT_FALSE(state.saveFile()) << "nothing open, nothing written";
}

TEST_F(DocumentTest, InsertsFollowTheCursorInCharacters) {
    open("p/CLAUDE.md", "");
    // Starting from an empty file, the cursor ends after the inserted text, at 5.
    state.insertSnippet(ClaudeSnippet{"s", "S", {}, "sf", "## A\n"});
    EXPECT_EQ(state.editorContent(), "## A\n");
    EXPECT_EQ(state.cursorPosition(), 5);
    state.insertSkillSnippet(SkillSnippet{"k", "K", {}, "sf", "B\n"});
    EXPECT_EQ(state.editorContent(), "## A\nB\n");
    // A section gets a blank line after it: the heading plus two line breaks.
    state.insertSection(ClaudeTemplateSection{"c", "C", "", "", "## Sec", false});
    EXPECT_EQ(state.editorContent(), "## A\nB\n## Sec\n\n");
    // 7 characters before, 6 for the heading and 2 for the breaks give 15.
    EXPECT_EQ(state.cursorPosition(), 7 + 6 + 2);
    EXPECT_TRUE(state.hasUnsavedChanges());

    // The cursor counts user-perceived characters: a flag and a CR LF are one each.
    const QString flag = QString::fromUtf16(u"\U0001F1E9\U0001F1EA");
    state.updateContent(flag + "\r\nz");
    // Position 1 is after the flag; position 3 is after the flag, the bar and the CR LF.
    state.setCursorPosition(1);
    state.insertText("|");
    EXPECT_EQ(state.editorContent(), flag + "|\r\nz");
    state.setCursorPosition(3);
    state.insertText("#");
    EXPECT_EQ(state.editorContent(), flag + "|\r\n#z");
    EXPECT_EQ(state.cursorPosition(), 4);
    // Catalogue texts take the file's own line breaks; a list goes onto lines of its own.
    state.insertSnippet(ClaudeSnippet{"s", "S", {}, "sf", "- a\n- b\n"});
    EXPECT_EQ(state.editorContent(), flag + "|\r\n#\r\n- a\r\n- b\r\nz");
    // The insert adds nine characters, three CR LF breaks counted one each plus "- a" and "- b",
    // so 4 + 9 = 13.
    EXPECT_EQ(state.cursorPosition(), 4 + 9);

    // Past the end of a buffer that has since become shorter: at the end.
    state.setCursorPosition(100);
    state.updateContent("ab");
    state.insertText("c");
    EXPECT_EQ(state.editorContent(), "abc");
    EXPECT_EQ(state.cursorPosition(), 3);
}

TEST_F(DocumentTest, ABlockOfSeveralLinesIsInsertedOnLinesOfItsOwn) {
    const QString block = "# Title\nStep one\nRun `scripts/new-migration.sh`";
    struct Case {
        const char* what;
        QString before;
        qsizetype caret;
        QString text;
        QString after;
    };
    // Several lines go onto lines of their own, with breaks added only where missing; a single
    // line goes exactly at the caret; in a CR LF file the added breaks are CR LF.
    const QList<Case> cases{
        {"at the start of a non-empty line", "Intro\nAnalyze, then report\n", 6, block,
         "Intro\n" + block + "\nAnalyze, then report\n"},
        {"in the middle of a line", "Analyze, then report", 8, block,
         "Analyze,\n" + block + "\n then report"},
        {"at the end of a line", "Analyze\nmore", 7, block, "Analyze\n" + block + "\nmore"},
        {"on an empty line", "a\n\nb", 2, block, "a\n" + block + "\nb"},
        {"at the end of the text", "Analyze", 7, block, "Analyze\n" + block},
        {"at the start of an empty text", "", 0, block, block},
        {"with its own breaks", "ab", 1, "\n- a\n- b\n", "a\n- a\n- b\nb"},
        {"one line goes exactly at the caret", "ab", 1, "x", "axb"},
        {"one line with its break too", "ab", 1, "[Link Text](url)\n", "a[Link Text](url)\nb"},
        {"in a CR LF file", "one\r\ntwo", 5, "x\ny", "one\r\nt\r\nx\r\ny\r\nwo"},
    };
    open("p/SKILL.md", "");
    for (const Case& c : cases) {
        state.updateContent(c.before);
        state.setCursorPosition(c.caret);
        state.insertText(c.text);
        EXPECT_EQ(state.editorContent(), c.after) << c.what;
        // The caret ends after the block, at the text that followed it.
        const qsizetype end =
            textutil::graphemeCount(c.after) - (textutil::graphemeCount(c.before) - c.caret);
        EXPECT_EQ(state.cursorPosition(), end) << c.what;
    }
}

TEST_F(DocumentTest, DeleteFileByPathClosesTheOpenFileAndRescans) {
    writeFile(dir("p/AGENTS.md"), "a");
    state.addProject(QUrl::fromLocalFile(dir("p")));
    open("p/CLAUDE.md", "c");
    const QUuid projectId = state.projects().first().id;
    state.refreshAllFileTrees();
    // Two files are listed before the delete.
    EXPECT_EQ(state.fileItems(projectId).size(), 2);

    // Deleting by path closes the open document even through a fresh item, and the rescan leaves
    // one file.
    EXPECT_TRUE(state.deleteFile(item("p/CLAUDE.md")));
    EXPECT_FALSE(QFile::exists(dir("p/CLAUDE.md")));
    EXPECT_FALSE(state.selectedFile().has_value());
    EXPECT_TRUE(state.editorContent().isEmpty());
    EXPECT_EQ(state.fileItems(projectId).size(), 1);
}

TEST_F(DocumentTest, DeleteRefusesFoldersAndReportsFailures) {
    writeFile(dir("p/.claude/keep.md"), "keep");
    open("p/CLAUDE.md", "c");
    // A folder item is refused.
    EXPECT_FALSE(state.deleteFile(item("p/.claude")));

    FileItem stale = item("p/.claude");
    stale.isDirectory = false; // listed as a file before a folder took its place
    // A stale file item for what is now a folder is refused too, and its content stays.
    EXPECT_FALSE(state.deleteFile(stale));
    EXPECT_EQ(readFile(dir("p/.claude/keep.md")), "keep");

    // A missing file fails with an error line, and the open document is kept.
    EXPECT_FALSE(state.deleteFile(item("p/missing.md")));
    ASSERT_FALSE(m_output.lines().isEmpty());
    EXPECT_TRUE(m_output.lines().last().startsWith("Error deleting file: "));
    EXPECT_EQ(state.editorContent(), "c");
}

TEST_F(DocumentTest, DeletingALinkKeepsItsTarget) {
    writeFile(dir("shared/CLAUDE.md"), "shared");
    QDir().mkpath(dir("p"));
    ASSERT_TRUE(QFile::link(dir("shared/CLAUDE.md"), dir("p/CLAUDE.md")));
    // Only the link is removed; its target keeps its text.
    EXPECT_TRUE(state.deleteFile(item("p/CLAUDE.md")));
    EXPECT_FALSE(QFileInfo(dir("p/CLAUDE.md")).isSymLink());
    EXPECT_EQ(readFile(dir("shared/CLAUDE.md")), "shared");
}

TEST_F(DocumentTest, CreateFileWritesOpensAndRescans) {
    // No project and no folder: the home folder, with Copilot's .github made on the way.
    ASSERT_TRUE(state.createFile(CLITool::copilot, "# Copilot\n"));
    const QString copilot = m_home.path() + "/.github/copilot-instructions.md";
    EXPECT_EQ(readFile(copilot), "# Copilot\n");
    ASSERT_TRUE(state.selectedFile().has_value());
    EXPECT_EQ(state.selectedFile()->path(), copilot);
    EXPECT_EQ(state.editorContent(), "# Copilot\n");

    // Into the current project, replacing an existing file, even the open one.
    writeFile(dir("p/CLAUDE.md"), "old");
    state.addProject(QUrl::fromLocalFile(dir("p")));
    state.selectFile(item("p/CLAUDE.md"));
    state.updateContent("unsaved");
    state.setEditorMode(EditorMode::form);
    // An existing, open file is replaced; the editor reloads it clean and in raw mode.
    ASSERT_TRUE(state.createFile(CLITool::claude, "new"));
    EXPECT_EQ(readFile(dir("p/CLAUDE.md")), "new");
    ASSERT_TRUE(state.selectedFile().has_value());
    EXPECT_EQ(state.editorContent(), "new");
    EXPECT_FALSE(state.hasUnsavedChanges());
    EXPECT_EQ(state.editorMode(), EditorMode::raw);

    // An explicit folder is created if missing and used instead of the project.
    ASSERT_TRUE(state.createFile(CLITool::windsurf, "w", QUrl::fromLocalFile(dir("q"))));
    EXPECT_EQ(readFile(dir("q/.windsurfrules")), "w");
    // The project still lists one file after this create.
    EXPECT_EQ(state.fileItems(state.projects().first().id).size(), 1);
}

TEST_F(DocumentTest, CreateFileFailureOpensNothing) {
    writeFile(dir("blocker"), "a file where a folder should be");
    open("p/CLAUDE.md", "c");
    // A plain file in the folder's place fails the create, and the open document stays.
    EXPECT_FALSE(state.createFile(CLITool::codex, "x", QUrl::fromLocalFile(dir("blocker"))));
    ASSERT_FALSE(m_output.lines().isEmpty());
    EXPECT_TRUE(m_output.lines().last().startsWith("Error creating AGENTS.md: "))
        << m_output.lines().last().toStdString();
    EXPECT_EQ(state.selectedFile()->path(), dir("p/CLAUDE.md"));
    // A URL that is not a local file is refused.
    EXPECT_FALSE(state.createFile(CLITool::codex, "x", QUrl("https://example.com/")));
}

TEST_F(DocumentTest, FormModeOnlyForMemoryFilesAndSkills) {
    // With nothing open, form mode is off.
    EXPECT_FALSE(state.canUseFormMode());
    struct Case {
        const char* path;
        bool form;
    };
    // Form mode is allowed for the first three paths and refused for the other three.
    const Case cases[] = {
        {"p/CLAUDE.md", true},  {"p/CLAUDE.local.md", true}, {"p/anywhere/SKILL.md", true},
        {"p/README.md", false}, {"p/AGENTS.md", false},      {"p/.claude/commands/x.md", false},
    };
    for (const Case& c : cases) {
        open(c.path, "# x\n");
        EXPECT_EQ(state.canUseFormMode(), c.form) << c.path;
    }
}

TEST_F(DocumentTest, RescanLeavesTheOpenDocumentAlone) {
    writeFile(dir("p/CLAUDE.md"), "c");
    state.addProject(QUrl::fromLocalFile(dir("p")));
    const FileItem file = state.fileItems(state.projects().first().id).first();
    state.selectFile(file);
    state.updateContent("dirty");
    // A rescan makes new items; the open document keeps its buffer and is still recognised among
    // them.
    state.refreshAllFileTrees();
    EXPECT_EQ(state.selectedFile(), file);
    EXPECT_EQ(state.editorContent(), "dirty");
    EXPECT_TRUE(state.hasUnsavedChanges());
    EXPECT_TRUE(state.isSelectedFile(state.fileItems(state.projects().first().id).first()));
}

// --- a disk that does not play along ------------------------------------------

TEST_F(DocumentTest, ASaveOnAFullDiskFailsAndLeavesTheFileAndTheBuffer) {
    open("p/CLAUDE.md", "# Old\n");
    // Small enough to sit in the write buffer until the final flush.
    const QString text(8000, u'n');
    state.updateContent(text);
    QSignalSpy failures(&state, &EditorState::operationFailed);
    bool saved = true;
    {
        // The limit holds only within this scope.
        const testsupport::FileSizeLimit limit(4096);
        saved = state.saveFile();
    }
    EXPECT_FALSE(saved);
    // The file keeps its old bytes.
    EXPECT_EQ(readFile(dir("p/CLAUDE.md")), "# Old\n");
    EXPECT_TRUE(state.hasUnsavedChanges());
    EXPECT_EQ(state.editorContent(), text);
    ASSERT_EQ(m_output.lines().size(), 1);
    EXPECT_TRUE(m_output.lines().first().startsWith("Error saving file: "));
    EXPECT_TRUE(m_output.lines().first().contains("File too large"))
        << m_output.lines().first().toStdString();
    ASSERT_EQ(failures.count(), 1);
    // The signal's second argument carries the reason.
    EXPECT_TRUE(failures.first().at(1).toString().contains("File too large"));
}

TEST_F(DocumentTest, EntriesThatAreNotFilesOpenAsAnErrorAtOnce) {
    // A named pipe, a link to a device and a link to the pipe.
    ASSERT_TRUE(testsupport::makeFifo(dir("p/CLAUDE.md")));
    ASSERT_TRUE(QFile::link("/dev/zero", dir("p/AGENTS.md")));
    ASSERT_TRUE(QFile::link(dir("p/CLAUDE.md"), dir("p/GEMINI.md")));
    struct Case {
        const char* file;
        QString reason;
    };
    const Case cases[] = {
        {"p/CLAUDE.md", "named pipe"},
        {"p/AGENTS.md", "device"},
        {"p/GEMINI.md", "named pipe"},
    };
    // Each entry opens as an error naming its kind, even when reached through a link.
    for (const Case& c : cases) {
        state.selectFile(item(c.file));
        EXPECT_TRUE(state.editorContent().startsWith("Error loading file: ")) << c.file;
        EXPECT_TRUE(state.editorContent().contains(c.reason))
            << state.editorContent().toStdString();
        EXPECT_FALSE(state.isDocumentLoaded());
    }
}

TEST_F(DocumentTest, CreatingReplacesALinkAtThePlaceNeverItsTarget) {
    writeFile(dir("outside/notes.md"), "secret");
    QDir().mkpath(dir("p"));
    ASSERT_TRUE(QFile::link(dir("outside/notes.md"), dir("p/AGENTS.md")));
    // Creating over a link replaces the link with a real file and leaves the target's text.
    ASSERT_TRUE(state.createFile(CLITool::codex, "mine", QUrl::fromLocalFile(dir("p"))));
    EXPECT_EQ(readFile(dir("outside/notes.md")), "secret");
    EXPECT_FALSE(QFileInfo(dir("p/AGENTS.md")).isSymLink());
    EXPECT_EQ(readFile(dir("p/AGENTS.md")), "mine");

    // Saving an open link writes what the user opened: its target.
    ASSERT_TRUE(QFile::link(dir("outside/notes.md"), dir("p/CLAUDE.md")));
    state.selectFile(item("p/CLAUDE.md"));
    state.updateContent("edited");
    // Saving an open link writes the target and keeps the link.
    ASSERT_TRUE(state.saveFile());
    EXPECT_TRUE(QFileInfo(dir("p/CLAUDE.md")).isSymLink());
    EXPECT_EQ(readFile(dir("outside/notes.md")), "edited");
}

TEST_F(DocumentTest, ASaveNeverOverwritesAChangeMadeOnDiskUnlessTold) {
    struct Case {
        const char* name;
        std::function<void()> change;
        bool refused;
    };
    // Each case changes the file after it was opened; only the last leaves it as it was read.
    const Case cases[] = {
        {"an assistant appended",
         [this] { writeFile(dir("p/CLAUDE.md"), "# Memory\n- learned\n"); }, true},
        {"removed", [this] { QFile::remove(dir("p/CLAUDE.md")); }, true},
        // A program that writes within the clock's resolution, or puts the
        // time back, leaves size and time as they were: only the bytes tell.
        {"same size and time, other bytes",
         [this] {
             const QByteArray path = QFile::encodeName(dir("p/CLAUDE.md"));
             // The times are read before writing so they can be put back.
             struct stat before {};
             ASSERT_EQ(::stat(path.constData(), &before), 0);
             writeFile(dir("p/CLAUDE.md"), "# Memorx\n");
             // Restoring access and modification times makes size and time match, so only the
             // bytes differ.
             const timespec times[2] = {before.st_atim, before.st_mtim};
             ASSERT_EQ(::utimensat(AT_FDCWD, path.constData(), times, 0), 0);
             struct stat after {};
             ASSERT_EQ(::stat(path.constData(), &after), 0);
             // Confirms that size and timestamp really match before the case counts.
             ASSERT_EQ(after.st_size, before.st_size);
             ASSERT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
         },
         true},
        {"nothing", [] {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(dir("p/CLAUDE.md"), "# Memory\n");
        // openFile loads the file afresh for each case.
        state.openFile(item("p/CLAUDE.md"));
        state.updateContent("# Memory\n- mine\n");
        c.change();
        // Whatever is on disk now must survive a refused save.
        const QByteArray onDisk = readFile(dir("p/CLAUDE.md"));
        // The change is reported before any save is tried.
        EXPECT_EQ(state.hasChangedOnDisk(), c.refused);
        EXPECT_EQ(state.saveFile(), !c.refused);
        if (!c.refused)
            continue;
        EXPECT_EQ(readFile(dir("p/CLAUDE.md")), onDisk);
        EXPECT_TRUE(state.hasUnsavedChanges());
        EXPECT_TRUE(m_output.lines().last().contains("changed on disk"));
        // Overwrite writes the buffer despite the change.
        ASSERT_TRUE(state.saveFile(EditorState::DiskChange::overwrite));
        EXPECT_EQ(readFile(dir("p/CLAUDE.md")), "# Memory\n- mine\n");
        EXPECT_FALSE(state.hasChangedOnDisk()) << "what was written is the new reference";
    }
}

TEST_F(DocumentTest, FailuresTheUserStartedAreSignalled) {
    writeFile(dir("blocker"), "a file where a folder should be");
    // A failed create and a failed delete each emit one signal.
    QSignalSpy failures(&state, &EditorState::operationFailed);
    EXPECT_FALSE(state.createFile(CLITool::codex, "x", QUrl::fromLocalFile(dir("blocker"))));
    EXPECT_FALSE(state.deleteFile(item("p/missing.md")));
    ASSERT_EQ(failures.count(), 2);
    // The first argument is the summary, the second the reason.
    EXPECT_EQ(failures.at(0).at(0).toString(), "Error creating AGENTS.md");
    EXPECT_EQ(failures.at(1).at(0).toString(), "Error deleting file");
    ASSERT_EQ(m_output.lines().size(), 2);
    // Each printed line is the summary and the reason joined by ": ".
    EXPECT_EQ(m_output.lines().at(0),
              failures.at(0).at(0).toString() + ": " + failures.at(0).at(1).toString());
}
