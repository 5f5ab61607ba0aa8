/*
 * Exercises the editor pane through the shared fixture. Each test writes files under the temporary
 * home and selects them in the state, drives the view with clicks, key presses or direct calls,
 * then checks the state, the flags and sometimes the saved bytes on disk. The checks cover which
 * body is shown, opening folders through a replaceable picker handler, when a mode change parses
 * the text, and how line endings survive form views, raw typing, undo and redo. The fixture
 * constructor clears the settings store, so every test starts from stored defaults.
 */
#include "editor/claude_form_editor.h"
#include "editor/editor_fixture.h"
#include "editor/floating_add_button.h"
#include "editor/form_text_field.h"
#include "editor/line_numbers_view.h"
#include "editor/raw_text_editor.h"
#include "editor/section_card.h"
#include "editor/skill_form_editor.h"
#include "platform/settings_store.h"
#include "platform/text.h"
#include "ui/capsule_button.h"
#include "ui/folder_picker.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

using Body = EditorView::Body;

// The body choice is a pure function, so no widget is built. A form body needs form mode,
// permission to use a form, and a memory file or a skill; every other row in the table, including
// an unknown kind, expects raw.
TEST(EditorViewBodyTest, FormOnlyForMemoryFilesAndSkillsInFormMode) {
    struct Case {
        EditorMode mode;
        bool canUseForm;
        std::optional<FileKind> kind;
        Body body;
    };
    const QList<Case> cases{
        {EditorMode::raw, true, FileKind::memoryFile, Body::raw},
        {EditorMode::form, true, FileKind::memoryFile, Body::claudeForm},
        {EditorMode::form, true, FileKind::skill, Body::skillForm},
        {EditorMode::form, false, FileKind::skill, Body::raw},
        {EditorMode::form, true, FileKind::agent, Body::raw},
        {EditorMode::form, true, std::nullopt, Body::raw},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EditorView::bodyFor(c.mode, c.canUseForm, c.kind), c.body);
}

// Mixing in the fixture gives each test its own state, flags, shown view and temporary home.
class EditorViewTest : public ::testing::Test, public EditorFixture {};

// Until a file is selected, the view shows its empty state and hides the floating add button.
TEST_F(EditorViewTest, EmptyStateUntilAFileIsOpen) {
    EXPECT_TRUE(view->showsEmptyState());
    EXPECT_FALSE(view->addButton()->isVisible());

    open(QStringLiteral("proj/notes.json"), "{}");
    EXPECT_FALSE(view->showsEmptyState());
    EXPECT_EQ(view->kindText(), QStringLiteral("JSON"));
    // A JSON file gets the raw body and the add button but no mode switch.
    EXPECT_FALSE(view->modeSwitch()->isVisible()); // no form for this kind
    EXPECT_EQ(view->currentBody(), Body::raw);
    EXPECT_TRUE(view->addButton()->isVisible());
}

// The handler replaces the folder panel, records the options it was called with, and returns four
// URLs in which b appears twice. Three projects in the order b, a, c show that the duplicate is
// dropped and the first pick keeps its place.
TEST_F(EditorViewTest, OpenFolderAddsEachChosenFolderInOrder) {
    QDir dir(home.path());
    for (const char* name : {"a", "b", "c"})
        dir.mkpath(QString::fromLatin1(name));
    const QList<QUrl> chosen{
        QUrl::fromLocalFile(dir.filePath("b")), QUrl::fromLocalFile(dir.filePath("a")),
        QUrl::fromLocalFile(dir.filePath("b")), QUrl::fromLocalFile(dir.filePath("c"))};
    FolderPanelOptions asked;
    FolderPicker::setHandler([&](QWidget*, const FolderPanelOptions& options) {
        asked = options;
        return chosen;
    });
    view->findChild<QPushButton*>(QStringLiteral("openFolderButton"))->click();
    ASSERT_EQ(state->projects().size(), 3);
    EXPECT_EQ(state->projects()[0].displayName(), QStringLiteral("b"));
    EXPECT_EQ(state->projects()[1].displayName(), QStringLiteral("a"));
    EXPECT_EQ(state->projects()[2].displayName(), QStringLiteral("c"));

    EXPECT_TRUE(asked.allowsMultipleSelection);
    EXPECT_EQ(asked.message, QStringLiteral("Choose project folders to open"));

    // A handler that returns an empty list is how a cancelled panel looks, so no project is added.
    FolderPicker::setHandler([](QWidget*, const FolderPanelOptions&) { return QList<QUrl>{}; });
    view->openFolders(); // cancelled
    EXPECT_EQ(state->projects().size(), 3);
    // The handler is set through a static call, so it is cleared here to keep this test's panel
    // behaviour out of later tests.
    FolderPicker::setHandler({});
}

// The two spies count parses into the form model and mode changes. A click on the mode that is
// already active must emit neither.
TEST_F(EditorViewTest, ModeSwitchParsesOnlyOnARealChangeToForm) {
    open(QStringLiteral("proj/CLAUDE.md"), "# A\n\nx\n");
    EXPECT_TRUE(view->modeSwitch()->isVisible());
    QSignalSpy parses(state.get(), &EditorState::claudeFormModelChanged);
    QSignalSpy modes(state.get(), &EditorState::editorModeChanged);

    view->modeButton(EditorMode::raw)->click(); // already raw
    EXPECT_EQ(parses.count(), 0);
    EXPECT_EQ(modes.count(), 0);

    // Edits made in raw mode show up in the form: the text is parsed before the mode changes.
    state->updateContent(QStringLiteral("# A\n\nx\n\n# B\n"));
    // This slot runs when the mode changes and records whether exactly one parse had already
    // happened. That proves the text edited in raw mode was parsed before the form appeared.
    bool parsedBeforeModeChange = false;
    QObject::connect(state.get(), &EditorState::editorModeChanged, state.get(),
                     [&] { parsedBeforeModeChange = parses.count() == 1; });
    view->modeButton(EditorMode::form)->click();
    EXPECT_TRUE(parsedBeforeModeChange);
    EXPECT_EQ(state->editorMode(), EditorMode::form);
    EXPECT_EQ(view->currentBody(), Body::claudeForm);
    // Two cards, because the updated text has the sections A and B.
    EXPECT_EQ(view->claudeFormEditor()->cards().size(), 2);
    EXPECT_FALSE(view->addButton()->isVisible());
    // The active mode button is drawn as glass and the other as clear glass.
    EXPECT_EQ(view->modeButton(EditorMode::form)->look(), CapsuleButton::Look::glass);
    EXPECT_EQ(view->modeButton(EditorMode::raw)->look(), CapsuleButton::Look::clearGlass);

    // A second click on form is no real change, so the parse count stays at one, and returning to
    // raw does not parse either.
    view->modeButton(EditorMode::form)->click(); // already form: not parsed again
    EXPECT_EQ(parses.count(), 1);

    view->modeButton(EditorMode::raw)->click();
    EXPECT_EQ(view->currentBody(), Body::raw);
    EXPECT_TRUE(view->addButton()->isVisible());
    EXPECT_EQ(parses.count(), 1);
}

// Each text differs from the shape the form would render itself: padded headings, runs of blank
// lines, an empty section, a deep heading, an unknown front-matter key, and CRLF endings. Only
// viewing the form and switching back must leave the buffer unchanged and clean.
TEST_F(EditorViewTest, UntouchedFormLeavesTheBufferByteIdentical) {
    struct Case {
        const char* path;
        QByteArray content;
    };
    const QList<Case> cases{
        // Texts that are not in the form's own rendered shape, in both line-ending styles.
        {"proj/CLAUDE.md", "intro\n#  Title  \n\n\nbody\n## Empty\n###### Deep\ntext\n"},
        {"proj/CLAUDE.md", "intro\r\n#  Title  \r\n\r\n\r\nbody\r\n## Empty\r\n"},
        {"proj/.claude/skills/demo/SKILL.md",
         "---\nname: demo\ndescription: Does things\nextra: kept\n---\nBody\n"},
        {"proj/.claude/skills/demo/SKILL.md",
         "---\r\nname: demo\r\nallowed-tools: Bash, Read\r\n---\r\n\r\n# Body\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content.toStdString());
        open(QString::fromLatin1(c.path), c.content);
        const QString before = state->editorContent();
        view->chooseMode(EditorMode::form);
        // Processing events lets any queued form updates run before the buffer is compared.
        settle();
        EXPECT_EQ(state->editorContent(), before);
        EXPECT_FALSE(state->hasUnsavedChanges());
        view->chooseMode(EditorMode::raw);
        EXPECT_EQ(state->editorContent(), before);
        EXPECT_FALSE(state->hasUnsavedChanges());
    }
}

TEST_F(EditorViewTest, CrLfFileEditedInRawModeIsSavedWithCrLf) {
    const FileItem item = open(QStringLiteral("proj/AGENTS.md"), "# Agents\r\n\r\nline\r\n");
    RawTextEditor* raw = view->rawEditor();
    raw->setFocus();
    // The caret offset is counted in graphemes, so this count places the caret right after "line".
    raw->setCaretGraphemeOffset(textutil::graphemeCount(QStringLiteral("# Agents\r\n\r\nline")));
    QTest::keyClicks(raw, QStringLiteral(" two"));
    // The typed Return shows up in the saved bytes as CRLF, matching the file's existing style.
    QTest::keyClick(raw, Qt::Key_Return);
    QTest::keyClicks(raw, QStringLiteral("three"));
    EXPECT_TRUE(state->hasUnsavedChanges());
    ASSERT_TRUE(state->saveFile());
    EXPECT_EQ(testsupport::readFile(item.path()),
              QByteArray("# Agents\r\n\r\nline two\r\nthree\r\n"));
}

// Undoing every edit of a file with mixed line endings gives it back byte for
// byte, so it is clean again; in raw mode and in both forms.
TEST_F(EditorViewTest, UndoingEveryEditOfAMixedLineEndingFileLeavesItClean) {
    using Edit = std::function<void()>;
    // Each case pairs a file with an edit made in one body. The bytes mix CRLF and LF endings, so
    // a restore that changed either style would be caught.
    struct Case {
        const char* name;
        const char* path;
        QByteArray bytes;
        Edit edit;
    };
    const QList<Case> cases{
        {"raw: the first two lines deleted", "proj/AGENTS.md", "# A\r\nb\nc\n",
         [this] {
             RawTextEditor* raw = view->rawEditor();
             raw->setFocus();
             // Ctrl+Home, then two Shift+Down presses, selects the first two lines, so Delete
             // leaves only "c\n".
             QTest::keyClick(raw, Qt::Key_Home, Qt::ControlModifier);
             QTest::keyClick(raw, Qt::Key_Down, Qt::ShiftModifier);
             QTest::keyClick(raw, Qt::Key_Down, Qt::ShiftModifier);
             QTest::keyClick(raw, Qt::Key_Delete);
             EXPECT_EQ(state->editorContent(), QStringLiteral("c\n"));
         }},
        {"section form: a section moved", "proj/CLAUDE.md", "# A\r\n\r\nalpha\n\n# B\nbeta\r\n",
         [this] {
             view->chooseMode(EditorMode::form);
             settle();
             ASSERT_EQ(view->claudeFormEditor()->cards().size(), 2);
             // Moving the second card up swaps the two sections, which changes the text.
             view->claudeFormEditor()->cards()[1]->moveUpButton()->click();
             settle();
         }},
        {"skill form: the name typed", "proj/.claude/skills/demo/SKILL.md",
         "---\nname: demo\r\ndescription: Does things\n---\r\n\r\nBody\nmore\r\n",
         [this] {
             view->chooseMode(EditorMode::form);
             settle();
             QLineEdit* name = view->skillFormEditor()->nameField()->lineEdit();
             name->setFocus();
             // end(false) moves the cursor to the end without selecting, so the typed "s" is
             // appended to "demo".
             name->end(false);
             QTest::keyClicks(name, QStringLiteral("s"));
             settle();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FileItem item = open(QString::fromLatin1(c.path), c.bytes);
        c.edit();
        const QString edited = state->editorContent();
        // The edit must really change the text; otherwise the undo loop below would prove nothing.
        ASSERT_NE(edited, QString::fromUtf8(c.bytes));
        EXPECT_TRUE(state->hasUnsavedChanges());

        // The view's undo is repeated while the raw editor's document still has undo steps. Form
        // edits are therefore undone through the same document history.
        while (view->rawEditor()->document()->isUndoAvailable()) {
            view->undo();
            settle();
        }
        EXPECT_EQ(state->editorContent(), QString::fromUtf8(c.bytes));
        EXPECT_FALSE(state->hasUnsavedChanges());
        // Redoing every step must give back exactly the edited text, dirty again.
        while (view->rawEditor()->document()->isRedoAvailable()) {
            view->redo();
            settle();
        }
        EXPECT_EQ(state->editorContent(), edited);
        EXPECT_TRUE(state->hasUnsavedChanges());
        // The raw editor's own Ctrl+Z runs the same history.
        view->chooseMode(EditorMode::raw);
        // One Ctrl+Z sent straight to the raw editor, followed by the view's undo loop, must also
        // reach the clean state.
        QTest::keyClick(view->rawEditor(), Qt::Key_Z, Qt::ControlModifier);
        settle();
        while (view->rawEditor()->document()->isUndoAvailable()) {
            view->undo();
            settle();
        }
        EXPECT_FALSE(state->hasUnsavedChanges());
        ASSERT_TRUE(state->saveFile());
        // The saved bytes equal the originals, mixed endings included.
        EXPECT_EQ(testsupport::readFile(item.path()), c.bytes);
    }
}

TEST_F(EditorViewTest, CaretFeedsTheCursorSoInsertsLandThere) {
    open(QStringLiteral("proj/notes.md"), "first\nsecond\n");
    // Offset 6 is just past "first\n" (five letters plus the newline), and the state's cursor
    // follows the caret.
    view->rawEditor()->setCaretGraphemeOffset(6);
    EXPECT_EQ(state->cursorPosition(), 6);
    state->insertText(QStringLiteral("new\n"));
    EXPECT_EQ(state->editorContent(), QStringLiteral("first\nnew\nsecond\n"));
    EXPECT_EQ(view->rawEditor()->documentText(), state->editorContent());
    // The caret follows the insert, so a second one goes right after it.
    EXPECT_EQ(view->rawEditor()->caretGraphemeOffset(), 10);
    state->insertText(QStringLiteral("more\n"));
    EXPECT_EQ(state->editorContent(), QStringLiteral("first\nnew\nmore\nsecond\n"));
}

// Both files have the same text, so the fresh history is not explained by a change of content. The
// "x" typed into a.md must leave no undo step in b.md.
TEST_F(EditorViewTest, AnotherFileStartsAFreshUndoHistory) {
    open(QStringLiteral("proj/a.md"), "same");
    QTest::keyClicks(view->rawEditor(), QStringLiteral("x"));
    open(QStringLiteral("proj/b.md"), "same");
    EXPECT_FALSE(view->rawEditor()->document()->isUndoAvailable());
    EXPECT_EQ(view->rawEditor()->documentText(), QStringLiteral("same"));
    EXPECT_FALSE(state->hasUnsavedChanges());
}

TEST_F(EditorViewTest, UnreadableFileIsShownReadOnly) {
    // These bytes are not valid UTF-8, so the document is not loaded. The raw editor shows an
    // error text read-only, and the mode switch is hidden.
    open(QStringLiteral("proj/CLAUDE.md"), QByteArray("\xff\xfe bad utf-8"));
    ASSERT_FALSE(state->isDocumentLoaded());
    EXPECT_TRUE(view->rawEditor()->isReadOnly());
    EXPECT_FALSE(view->modeSwitch()->isVisible());
    EXPECT_TRUE(
        view->rawEditor()->documentText().startsWith(QStringLiteral("Error loading file: ")));

    // Opening a readable file afterwards makes the editor writable again.
    open(QStringLiteral("proj/ok.md"), "fine");
    EXPECT_FALSE(view->rawEditor()->isReadOnly());
}

TEST_F(EditorViewTest, InspectorButtonAndShortcutToggleTheInspector) {
    open(QStringLiteral("proj/notes.md"), "x");
    EXPECT_EQ(view->inspectorAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_I));
    view->inspectorButton()->click();
    EXPECT_TRUE(flags.showInspector());
    EXPECT_EQ(view->inspectorButton()->look(), CapsuleButton::Look::glass);

    // The shortcut only fires in an active window, so the test waits for activation up to the
    // shared limit.
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get(), testsupport::waitLimitMs));
    view->rawEditor()->setFocus();
    QTest::keyClick(view->rawEditor(), Qt::Key_I, Qt::ControlModifier);
    EXPECT_FALSE(flags.showInspector());
    EXPECT_EQ(view->rawEditor()->documentText(), QStringLiteral("x"));
}

TEST_F(EditorViewTest, FloatingButtonMirrorsTheSnippetsFlag) {
    open(QStringLiteral("proj/notes.md"), "x");
    QSignalSpy writes(&flags, &ViewFlags::showSnippetsChanged);
    view->addButton()->click();
    EXPECT_TRUE(flags.showSnippets());
    EXPECT_TRUE(view->addButton()->isExpanded());
    flags.setShowSnippets(false);
    EXPECT_FALSE(view->addButton()->isExpanded());
    // Two emissions: one for the button click, and one for the direct set that collapsed the
    // button.
    EXPECT_EQ(writes.count(), 2);
    // The expanded button is rotated 45 degrees and scaled to 0.9.
    EXPECT_EQ(FloatingAddButton::rotationFor(true), 45.0);
    EXPECT_EQ(FloatingAddButton::scaleFor(true), 0.9);
}

TEST_F(EditorViewTest, EditorSettingsApplyAtOnce) {
    open(QStringLiteral("proj/notes.md"), "x");
    RawTextEditor* raw = view->rawEditor();
    // The defaults are a 13 px font with line numbers shown. The changes below take effect without
    // reopening the file.
    EXPECT_EQ(raw->font().pixelSize(), 13);
    EXPECT_TRUE(raw->lineNumbersVisible());

    SettingsStore& settings = SettingsStore::instance();
    settings.setValue(settingskeys::editorFontSize, 18.0);
    EXPECT_EQ(raw->font().pixelSize(), 18);
    settings.setValue(settingskeys::showLineNumbers, false);
    EXPECT_FALSE(raw->lineNumbersVisible());
    const QString monoFamily = raw->font().family();
    settings.setValue(settingskeys::useMonospacedFont, false);
    // Turning off the monospaced setting changes the font family but keeps the chosen pixel size.
    EXPECT_NE(raw->font().family(), monoFamily);
    EXPECT_EQ(raw->font().pixelSize(), 18);

    // A stored size no editor could use falls back to the default.
    settings.setValue(settingskeys::editorFontSize, 100000.0);
    // 100000 is outside any usable size, so the font falls back to the 13 px default.
    EXPECT_EQ(raw->font().pixelSize(), 13);
    // Clearing the store here keeps this test's written values out of anything that reads settings
    // afterwards.
    testsupport::clearSettings();
}

} // namespace
