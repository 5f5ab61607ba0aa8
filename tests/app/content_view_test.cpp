/*
 * Tests for the main window: it is built on the AppFixture with a PanelFactories set that decides
 * which panels, wizards and sheets exist, and is driven through its EditorState and ViewFlags. The
 * tests check that the title, the modified marker and Save follow the open document, and that
 * menus, the toolbar and shortcuts share one action each. They also cover the sidebar toggle
 * against its splitter, the unsaved-changes question on close and quit, wizard sheets kept in step
 * with their flags, and the snippets panel's geometry and fade. The rest check Tab order and
 * accessible names across the panes, undo across form edits, and where section card controls sit.
 * The `factories` field is read when a window is constructed, so any change to it must come before
 * that window is built.
 */
#include "app/app_delegate.h"
#include "app/content_view.h"
#include "app/panel_hooks.h"
#include "app/settings_view.h"
#include "editor/claude_form_editor.h"
#include "editor/editor_view.h"
#include "editor/floating_add_button.h"
#include "editor/section_card.h"
#include "inspector_views/inspector_view.h"
#include "sidebar/file_tree_model.h"
#include "sidebar/file_tree_view.h"
#include "sidebar/project_card.h"
#include "sidebar/project_sidebar_view.h"
#include "ui/capsule_button.h"
#include "ui/scale_fade_effect.h"
#include "ui/window_placement.h"
#include "wizards_views/cli_tool_pill.h"
#include "wizards_views/new_md_file_wizard_sheet.h"
#include "wizards_views/new_skill_wizard_sheet.h"
#include "workspace/editor_state.h"
#include "workspace/view_flags.h"

#include "app/app_fixture.h"
#include "support/motion_on.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

// Fixture that builds windows from the current `factories` and reads menus back as plain text for
// comparison.
class ContentViewTest : public AppFixture {
protected:
    // A window with one project holding `path` (relative to the project), opened.
    std::unique_ptr<ContentView>
    windowWithOpenFile(const QString& path = QStringLiteral("CLAUDE.md")) {
        // The project folder is always named "app" and holds only `path`, so two calls in one test
        // would write into the same folder.
        const QString root = makeProject(QStringLiteral("app"), {path});
        // Built with whatever `factories` holds at this moment; plugInPanels or hand-set factories
        // must run before this call to take effect.
        auto window = std::make_unique<ContentView>(factories);
        window->state()->addProject(QUrl::fromLocalFile(root));
        // The lookup uses only the last path segment: for ".claude/commands/notes[*].md" it
        // searches for "notes[*].md".
        const auto item = findItem(*window->state(), path.section(u'/', -1));
        // EXPECT rather than ASSERT because gtest's ASSERT macros can only be used in functions
        // that return void; the `if` below keeps a missing item from being dereferenced.
        EXPECT_TRUE(item.has_value());
        if (item)
            window->state()->selectFile(*item);
        // The window is returned even if showing it failed; the failure is already recorded.
        EXPECT_TRUE(showActive(window.get()));
        return window;
    }

    // Stand-ins for the panels built elsewhere, so their toggles are live.
    void plugInPanels() {
        // Each stub is a bare widget parented to the given parent, so the window owns and deletes
        // it. Its only job is to make the panel count as present.
        auto stub = [](EditorState*, ViewFlags*, QWidget* parent) { return new QWidget(parent); };
        // Only these three panels are stubbed; the wizard factories stay empty, so the New
        // commands remain disabled.
        factories.inspector = stub;
        factories.skillLibrary = stub;
        factories.snippets = stub;
    }

    // The panels the next window is built with; none unless a test plugs some in.
    PanelFactories factories;

    // Turns a menu into comparable strings: a separator becomes "---", and '&' is removed so
    // "&Save" reads "Save".
    static QStringList menuTexts(const QMenu* menu) {
        QStringList texts;
        for (const QAction* action : menu->actions())
            texts.append(action->isSeparator() ? QStringLiteral("---")
                                               : QString(action->text()).remove(u'&'));
        return texts;
    }

    // Matches a menu bar title with its '&' removed and returns nullptr when no title matches.
    static QMenu* menuNamed(ContentView& window, const QString& title) {
        for (QAction* action : window.menuBar()->actions()) {
            if (action->text().remove(u'&') == title)
                return action->menu();
        }
        return nullptr;
    }
};

} // namespace

// No panels are plugged in; the title, the modified state and Save depend only on the selected
// document.
TEST_F(ContentViewTest, TheTitleAndSaveFollowTheOpenFile) {
    ContentView empty;
    // The title carries Qt's "[*]" placeholder even with no file, so the modified marker always
    // has a place to appear.
    EXPECT_EQ(empty.windowTitle(), QStringLiteral("No File Selected[*]"));
    EXPECT_FALSE(empty.isWindowModified());
    EXPECT_FALSE(empty.saveAction()->isEnabled());

    auto window = windowWithOpenFile();
    EditorState* state = window->state();
    // Qt's modified marker: the window shows "CLAUDE.md*" while unsaved.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("CLAUDE.md[*]"));
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_FALSE(window->saveAction()->isEnabled());

    // Any content change marks the document unsaved, which the window shows as modified.
    state->updateContent(QStringLiteral("# Changed\n"));
    EXPECT_TRUE(window->isWindowModified());
    // The native title replaces the placeholder with "*" only while the window is modified.
    EXPECT_EQ(window->windowHandle()->title(), QStringLiteral("CLAUDE.md*"));
    EXPECT_TRUE(window->saveAction()->isEnabled());

    // Ctrl+S goes through the save action: it writes the buffer, clears the modified state and
    // disables Save again.
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_FALSE(window->saveAction()->isEnabled());
    // The bytes on disk are exactly the buffer's text, with nothing added.
    EXPECT_EQ(testsupport::readFile(state->selectedFile()->path()), QByteArray("# Changed\n"));
}

TEST_F(ContentViewTest, ADocumentThatFailedToLoadCannotBeSaved) {
    const QString root = makeProject(QStringLiteral("app"), {});
    // The bytes 0xFF and 0xFE never occur in valid UTF-8, so loading this file fails and the
    // editor holds error text instead of the document.
    testsupport::writeFile(root + QStringLiteral("/CLAUDE.md"), QByteArray("bad \xff\xfe bytes"));
    ContentView window(factories);
    window.state()->addProject(QUrl::fromLocalFile(root));
    window.state()->selectFile(*findItem(*window.state(), QStringLiteral("CLAUDE.md")));
    ASSERT_FALSE(window.state()->isDocumentLoaded());
    // However it came to be marked as changed, the error text is never saved.
    window.state()->setHasUnsavedChanges(true);
    EXPECT_FALSE(window.saveAction()->isEnabled());
    unsavedAnswer = UnsavedChangesAnswer::dontSave;
    EXPECT_TRUE(window.close());
    ASSERT_EQ(unsavedQuestions.size(), 1);
    // The question offered no Save choice, because a document that failed to load has nothing that
    // may be written back.
    EXPECT_FALSE(unsavedQuestions.first().canSave);
}

TEST_F(ContentViewTest, AFileNameIsShownAsItIs) {
    // "[*]" is Qt's modified marker in a title; a name holding it stays whole.
    EXPECT_EQ(ContentView::titleFor(QStringLiteral("a[*].md")), QStringLiteral("a[*][*].md[*]"));
    // Only the file name goes into the title; the ".claude/commands/" folders do not.
    auto window = windowWithOpenFile(QStringLiteral(".claude/commands/notes[*].md"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("notes[*][*].md[*]"));
    // The native title shows the escaped marker literally. Since the window is unmodified, no "*"
    // follows, so the first 12 characters are the whole 11-character name.
    EXPECT_EQ(window->windowHandle()->title().left(12), QStringLiteral("notes[*].md"));
}

// With empty factories the inspector toggle, the library toggle and the editor's inspector button
// have nothing to show, so they stay disabled.
TEST_F(ContentViewTest, PanelTogglesWaitForTheirPanels) {
    ContentView window(factories);
    EXPECT_FALSE(window.toggleInspectorAction()->isEnabled());
    EXPECT_FALSE(window.libraryAction()->isEnabled());
    EXPECT_FALSE(window.editorView()->inspectorButton()->isEnabled());
    window.state()->addProject(
        QUrl::fromLocalFile(makeProject(QStringLiteral("app"), {QStringLiteral("CLAUDE.md")})));
    window.state()->selectFile(*findItem(*window.state(), QStringLiteral("CLAUDE.md")));
    // Even with a file selected, the editor's add button stays hidden while no panels exist.
    EXPECT_TRUE(window.editorView()->addButton()->isHidden());
}

TEST_F(ContentViewTest, TheMenusAndTheToolbarShareTheirActions) {
    plugInPanels();
    ContentView window(factories);
    ASSERT_TRUE(showActive(&window));
    // Menu entries and separators are compared in order, so inserting or moving an entry changes
    // this list.
    EXPECT_EQ(menuTexts(menuNamed(window, QStringLiteral("File"))),
              (QStringList{QStringLiteral("New File"), QStringLiteral("---"),
                           QStringLiteral("Open Folder..."), QStringLiteral("---"),
                           QStringLiteral("Save"), QStringLiteral("---"), QStringLiteral("Quit")}));
    EXPECT_EQ(menuTexts(menuNamed(window, QStringLiteral("Edit"))),
              (QStringList{QStringLiteral("Undo"), QStringLiteral("Redo"), QStringLiteral("---"),
                           QStringLiteral("Cut"), QStringLiteral("Copy"), QStringLiteral("Paste"),
                           QStringLiteral("---"), QStringLiteral("Select All"),
                           QStringLiteral("---"), QStringLiteral("Settings...")}));
    // Every item has a mnemonic, unique within its menu.
    for (QAction* menuAction : window.menuBar()->actions()) {
        // Each top-level menu title has a mnemonic of its own.
        EXPECT_TRUE(menuAction->text().contains(u'&')) << menuAction->text().toStdString();
        QSet<QChar> keys;
        for (const QAction* item : menuAction->menu()->actions()) {
            if (item->isSeparator())
                continue;
            // The first '&' in the text marks the mnemonic; an item without one fails here.
            const qsizetype amp = item->text().indexOf(u'&');
            ASSERT_GE(amp, 0) << item->text().toStdString();
            // Lowercased, so "S" and "s" in the same menu count as a clash.
            const QChar key = item->text().at(amp + 1).toLower();
            EXPECT_FALSE(keys.contains(key)) << item->text().toStdString();
            keys.insert(key);
        }
    }
    // It is the same QAction object, not a copy, so enabling Save in one place enables it
    // everywhere it appears.
    EXPECT_TRUE(menuNamed(window, QStringLiteral("File"))->actions().contains(window.saveAction()));
    EXPECT_EQ(window.saveAction()->iconText(), QStringLiteral("Save"));
    EXPECT_EQ(menuTexts(menuNamed(window, QStringLiteral("View"))),
              (QStringList{QStringLiteral("Hide Sidebar"), QStringLiteral("Toggle Inspector")}));
    // This build has no update feed: the update command is left out.
    EXPECT_EQ(menuTexts(menuNamed(window, QStringLiteral("Help"))),
              QStringList{QStringLiteral("About Quillmere")});

    // The window's first QToolBar; the test expects exactly one to hold these actions.
    QToolBar* toolbar = window.findChild<QToolBar*>();
    ASSERT_NE(toolbar, nullptr);
    EXPECT_TRUE(toolbar->actions().contains(window.openFolderAction()));
    EXPECT_TRUE(
        menuNamed(window, QStringLiteral("File"))->actions().contains(window.openFolderAction()));
    EXPECT_EQ(window.openFolderAction()->iconText(), QStringLiteral("Open Folder"));
    // Tooltips name the command followed by its shortcut in parentheses.
    EXPECT_EQ(window.openFolderAction()->toolTip(), QStringLiteral("Open Folder (Ctrl+O)"));
    EXPECT_EQ(window.saveAction()->toolTip(), QStringLiteral("Save (Ctrl+S)"));
    EXPECT_EQ(window.libraryAction()->toolTip(), QStringLiteral("Toggle Skill Library (Ctrl+L)"));
    EXPECT_EQ(window.newMenuButton()->toolTip(), QStringLiteral("New File"));
    EXPECT_EQ(menuTexts(window.newMenuButton()->menu()),
              (QStringList{QStringLiteral("New .md file..."), QStringLiteral("New skill...")}));
    // The View menu's toggle and the editor's inspector button are one action, so their checked
    // and enabled states cannot drift apart.
    EXPECT_EQ(window.toggleInspectorAction(), window.editorView()->inspectorAction());

    // Each shortcut reaches its one action exactly once.
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    // Exactly one folder panel request shows that Ctrl+O fired once, not once per container of the
    // action.
    EXPECT_EQ(panelRequests.size(), 1);
    EXPECT_EQ(panelRequests.first(), folderpanels::openFolder());
    for (const Qt::Key key : {Qt::Key_I, Qt::Key_P}) {
        const bool before = window.viewFlags()->showInspector();
        QTest::keyClick(&window, key, Qt::ControlModifier);
        EXPECT_NE(window.viewFlags()->showInspector(), before) << key;
    }
    // The library is shown from the start, so its label first offers to hide it.
    EXPECT_EQ(window.libraryAction()->text(), QStringLiteral("Hide Library"));
    QTest::keyClick(&window, Qt::Key_L, Qt::ControlModifier);
    EXPECT_FALSE(window.viewFlags()->showSkillLibrary());
    EXPECT_EQ(window.libraryAction()->text(), QStringLiteral("Show Library"));
}

TEST_F(ContentViewTest, TheViewMenuHidesAndShowsTheSidebarAndItsLabelFollows) {
    plugInPanels();
    auto window = windowWithOpenFile();
    QAction* toggle = window->sidebarAction();
    ASSERT_TRUE(menuNamed(*window, QStringLiteral("View"))->actions().contains(toggle));
    QSplitter* splitter = window->splitter();
    // Index 0 of the splitter is the sidebar; its width is kept to compare with after restoring.
    const int width = splitter->sizes().value(0);
    ASSERT_GT(width, 0);
    // An unsaved edit and a shown inspector are set up so the next checks can prove that hiding
    // the sidebar leaves the detail area as it was.
    window->state()->updateContent(QStringLiteral("# Edited\n"));
    window->viewFlags()->setShowInspector(true);
    QWidget* editor = window->editorView();
    const int detailWidth = window->detailArea()->width();

    toggle->trigger();
    EXPECT_FALSE(window->sidebar()->isVisible());
    EXPECT_FALSE(window->isSidebarShown());
    EXPECT_EQ(toggle->text().remove(u'&'), QStringLiteral("Show Sidebar"));
    // The detail area keeps what it shows: the same editor, the edited text,
    // the inspector; it only grows into the room.
    EXPECT_EQ(window->editorView(), editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(window->inspectorView()->isVisible());
    EXPECT_EQ(window->state()->editorContent(), QStringLiteral("# Edited\n"));
    EXPECT_TRUE(window->state()->hasUnsavedChanges());
    // The detail area takes up the freed room only after a later layout pass, so the check polls.
    EXPECT_TRUE(
        testsupport::waitUntil([&] { return window->detailArea()->width() > detailWidth; }));

    // The desktop's sidebar key brings it back at the width it had.
    QTest::keyClick(window.get(), Qt::Key_F9);
    EXPECT_TRUE(window->sidebar()->isVisible());
    // The restored width is the one from before hiding, not a default.
    EXPECT_EQ(splitter->sizes().value(0), width);
    EXPECT_EQ(toggle->text().remove(u'&'), QStringLiteral("Hide Sidebar"));

    // Dragged shut, it reads as hidden too, and the entry opens it again.
    QSplitterHandle* handle = splitter->handle(1);
    // Mouse events go straight to the splitter handle. The local position is derived from the
    // global one so both agree.
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, handle->mapFromGlobal(at), at, Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(handle, &event);
    };
    const QPoint grip = handle->mapToGlobal(handle->rect().center());
    send(QEvent::MouseButtonPress, grip, Qt::LeftButton);
    // The drag goes 50 pixels further left than the sidebar is wide, so the pane collapses to zero
    // instead of stopping at its minimum width.
    send(QEvent::MouseMove, grip - QPoint(width + 50, 0), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, grip - QPoint(width + 50, 0), Qt::NoButton);
    ASSERT_EQ(splitter->sizes().value(0), 0);
    EXPECT_EQ(toggle->text().remove(u'&'), QStringLiteral("Show Sidebar"));
    // Showing a pane that was dragged shut brings back the width remembered from before, not zero.
    toggle->trigger();
    EXPECT_EQ(splitter->sizes().value(0), width);
    EXPECT_EQ(toggle->text().remove(u'&'), QStringLiteral("Hide Sidebar"));

    // Remembered while the window lives only: a new window starts with it.
    toggle->trigger();
    ContentView next(factories);
    EXPECT_TRUE(next.isSidebarShown());
    EXPECT_EQ(next.sidebarAction()->text().remove(u'&'), QStringLiteral("Hide Sidebar"));
}

TEST_F(ContentViewTest, SettingsOpenFromTheEditMenuShortcut) {
    // A delegate with an empty feed URL; it is still the object that owns the settings window.
    AppDelegate delegate{QUrl()};
    ContentView window({}, &delegate);
    ASSERT_TRUE(showActive(&window));
    // Ctrl+, reaches the settings action through the delegate, which creates the settings window
    // and shows it.
    QTest::keyClick(&window, Qt::Key_Comma, Qt::ControlModifier);
    ASSERT_NE(delegate.settingsWindow(), nullptr);
    EXPECT_TRUE(delegate.settingsWindow()->isVisible());
}

TEST_F(ContentViewTest, TheUpdateCommandIsInTheHelpMenuWhenTheBuildHasAFeed) {
    // Automatic update checks are switched off before the delegate exists, so building it does not
    // start a check against the feed.
    SettingsStore::instance().setValue(settingskeys::automaticallyChecksForUpdates, false);
    AppDelegate delegate{QUrl(QStringLiteral("http://127.0.0.1:9/feed.json"))};
    ContentView window({}, &delegate);
    // With a non-empty feed URL the Help menu gains the update command after About, unlike the
    // build without a feed.
    EXPECT_EQ(
        menuTexts(menuNamed(window, QStringLiteral("Help"))),
        (QStringList{QStringLiteral("About Quillmere"), QStringLiteral("Check for Updates...")}));
}

TEST_F(ContentViewTest, OpenFolderAddsTheChosenFoldersInOrderAndSkipsAKnownOne) {
    const QUrl known = QUrl::fromLocalFile(makeProject(QStringLiteral("known"), {}));
    const QUrl first = QUrl::fromLocalFile(makeProject(QStringLiteral("first"), {}));
    const QUrl second = QUrl::fromLocalFile(makeProject(QStringLiteral("second"), {}));
    ContentView window(factories);
    window.state()->addProject(known);

    chosenFolders = {};
    window.openFolderAction()->trigger();
    EXPECT_EQ(window.state()->projects().size(), 1) << "a cancelled panel changes nothing";

    // Chosen as second, known, first. The result is known, second, first: the known folder keeps
    // its place, and the new ones are appended in the order chosen.
    chosenFolders = {second, known, first};
    window.openFolderAction()->trigger();
    QList<QUrl> urls;
    for (const Project& project : window.state()->projects())
        urls.append(project.url);
    EXPECT_EQ(urls, (QList<QUrl>{known, second, first}));
    // The known folder's project is the one the user pointed at.
    ASSERT_TRUE(window.state()->activeProject().has_value());
    EXPECT_EQ(window.state()->activeProject()->url, known);
    // The request allows choosing several folders, which is what makes the list above possible.
    EXPECT_TRUE(panelRequests.last().allowsMultipleSelection);
    EXPECT_EQ(panelRequests.last().message,
              QStringLiteral("Choose project folders containing Claude configuration files"));
}

TEST_F(ContentViewTest, ClosingTheWindowAsksAboutUnsavedChanges) {
    struct Case {
        UnsavedChangesAnswer answer;
        bool closes;
        QByteArray onDisk;
    };
    // Each answer paired with whether the window closes and what the file must hold afterwards;
    // only save writes "edited".
    const Case cases[] = {
        {UnsavedChangesAnswer::cancel, false, "# CLAUDE.md\n"},
        {UnsavedChangesAnswer::dontSave, true, "# CLAUDE.md\n"},
        {UnsavedChangesAnswer::save, true, "edited"},
    };
    for (const Case& c : cases) {
        auto window = windowWithOpenFile();
        const QString path = window->state()->selectedFile()->path();
        // The file is rewritten and reloaded so the disk and the buffer start from the same known
        // text in every round.
        testsupport::writeFile(path, "# CLAUDE.md\n");
        window->state()->loadFile(*window->state()->selectedFile());
        window->state()->updateContent(QStringLiteral("edited"));
        unsavedAnswer = c.answer;
        // Cleared each round, so the count below covers this close alone.
        unsavedQuestions.clear();
        // close() returns false when the answer is Cancel, and the window stays shown.
        EXPECT_EQ(window->close(), c.closes);
        EXPECT_EQ(unsavedQuestions.size(), 1);
        EXPECT_EQ(window->isVisible(), !c.closes);
        EXPECT_EQ(testsupport::readFile(path), c.onDisk);
        if (!c.closes) {
            // Cancel leaves the edit in the buffer, not only on screen.
            EXPECT_EQ(window->state()->editorContent(), QStringLiteral("edited"));
        }
        // The window is destroyed and the "app" folder removed, so the next round's makeProject
        // starts from a fresh folder.
        window.reset();
        QDir(home() + QStringLiteral("/app")).removeRecursively();
    }
    // A clean buffer closes without a question.
    auto window = windowWithOpenFile();
    unsavedQuestions.clear();
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(unsavedQuestions.isEmpty());
}

TEST_F(ContentViewTest, TheRealUnsavedQuestionNamesTheFileAsPlainText) {
    // An empty asker puts the real message box in place, so its text can be read.
    setUnsavedChangesAsker({});
    // The file name holds "<b>" tags. The question must show them as literal characters, not as
    // bold markup.
    auto window = windowWithOpenFile(QStringLiteral(".claude/<b>bold<b>.md"));
    window->state()->updateContent(QStringLiteral("edited"));
    QString text;
    // Clicks Cancel on the next message box and captures its text.
    answerNextMessageBox(QStringLiteral("Cancel"), &text);
    EXPECT_FALSE(window->close());
    // Only the file name is named, tags and all; the ".claude/" folder is not.
    EXPECT_EQ(text, QStringLiteral("Do you want to save the changes you made to <b>bold<b>.md?"));
    // Don't Save on the second close lets the window close so the test can end.
    answerNextMessageBox(QStringLiteral("Don't Save"));
    EXPECT_TRUE(window->close());
}

TEST_F(ContentViewTest, TheNewCommandsWaitForTheWizards) {
    ContentView without;
    // Without wizard factories all three New commands stay disabled.
    EXPECT_FALSE(without.newFileAction()->isEnabled());
    EXPECT_FALSE(without.newMDFileAction()->isEnabled());
    EXPECT_FALSE(without.newSkillAction()->isEnabled());
    // The New menu button shows whenever the window itself is shown; an unshown window makes the
    // check trivially true.
    EXPECT_TRUE(without.newMenuButton()->isVisible() || !without.isVisible());

    int made = 0;
    // Counts how many sheets are built, to tell reuse from rebuilding.
    factories.newMDFileWizard = [&made](EditorState*, ViewFlags*, QWidget* parent) {
        ++made;
        return new QDialog(parent);
    };
    ContentView window(factories);
    ASSERT_TRUE(showActive(&window));
    EXPECT_TRUE(window.newFileAction()->isEnabled());
    EXPECT_FALSE(window.newSkillAction()->isEnabled());
    // Ctrl+N sets the wizard flag, and the window builds and shows the sheet in response.
    QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(window.viewFlags()->showNewMDFileWizard());
    ASSERT_NE(window.newMDFileWizard(), nullptr);
    EXPECT_TRUE(window.newMDFileWizard()->isVisible());
    // The toolbar entry while it is open only keeps the flag set.
    window.newMDFileAction()->trigger();
    // Still one build: triggering again while the sheet is open does not make a second one.
    EXPECT_EQ(made, 1);
    // Closing the sheet clears the flag; clearing the flag closes the sheet.
    window.newMDFileWizard()->reject();
    EXPECT_FALSE(window.viewFlags()->showNewMDFileWizard());
    // Setting the flag after a rejected sheet builds a new one; the old one is not reused, hence
    // two builds below.
    window.viewFlags()->setShowNewMDFileWizard(true);
    ASSERT_NE(window.newMDFileWizard(), nullptr);
    window.viewFlags()->setShowNewMDFileWizard(false);
    // Lets queued events run, so the closed sheet is gone before the pointer is checked.
    QTest::qWait(0);
    EXPECT_EQ(window.newMDFileWizard(), nullptr);
    EXPECT_EQ(made, 2);
}

TEST_F(ContentViewTest, TheDetailRowHoldsEditorInspectorAndLibraryInThatOrder) {
    ContentView plain;
    // With no inspector or library factory, the row holds only the editor and no dividers.
    EXPECT_EQ(plain.detailArea()->layout()->count(), 1) << "only the editor until the others exist";

    factories.inspector = [](EditorState*, ViewFlags*, QWidget* parent) {
        auto* view = new QWidget(parent);
        view->setObjectName(QStringLiteral("inspector"));
        // Fixed widths and object names make each stub identifiable when the row is read back.
        view->setFixedWidth(300);
        return view;
    };
    factories.skillLibrary = [](EditorState*, ViewFlags*, QWidget* parent) {
        auto* view = new QWidget(parent);
        view->setObjectName(QStringLiteral("library"));
        view->setFixedWidth(250);
        return view;
    };
    ContentView window(factories);
    window.show();
    QStringList order;
    QLayout* row = window.detailArea()->layout();
    for (int i = 0; i < row->count(); ++i) {
        QWidget* widget = row->itemAt(i)->widget();
        // The editor is checked first, so it reads as "editor" even if its class is a QFrame. Any
        // other QFrame is a divider "|", and anything else is named by its object name.
        order.append(widget == window.editorView()   ? QStringLiteral("editor")
                     : qobject_cast<QFrame*>(widget) ? QStringLiteral("|")
                                                     : widget->objectName());
    }
    EXPECT_EQ(order, (QStringList{QStringLiteral("editor"), QStringLiteral("|"),
                                  QStringLiteral("inspector"), QStringLiteral("|"),
                                  QStringLiteral("library")}));
    // The library shows from the start, the inspector on request.
    EXPECT_FALSE(window.inspectorView()->isVisible());
    // The inspector waits for its flag, while the library is visible at once.
    EXPECT_TRUE(window.skillLibraryView()->isVisible());
    window.viewFlags()->setShowInspector(true);
    EXPECT_TRUE(window.inspectorView()->isVisible());
    window.viewFlags()->setShowSkillLibrary(false);
    EXPECT_FALSE(window.skillLibraryView()->isVisible());
}

// The card stands 16 from the area's trailing edge and 80 above its bottom; a
// narrow or short area shrinks it to keep 16 beside and above it, and one
// shorter than its least height gives up the room below instead of pushing
// the top out of sight.
TEST_F(ContentViewTest, TheSnippetsPanelFitsTheAreaItFloatsIn) {
    struct Case {
        QRect area;
        QRect expected;
    };
    const QSize card(300, 400);
    const QSize minimum(240, 200);
    for (const Case& each : {
             // Traces: 900×700 gives x=584, y=220, at full size. The origin (40,10) moves the
             // edges to 540 and 710. A height of 400 leaves 400−16−80=304, placed at 16 from the
             // top. At 260 that would be 164, below the 200 minimum, so the height is 200 at the
             // top, leaving only 44 below. A width of 290 gives 258, placed at x=16. At 250 the
             // width would be 218, so the minimum 240 holds and the trailing gap stays 16.
             Case{QRect(0, 0, 900, 700), QRect(900 - 16 - 300, 700 - 80 - 400, 300, 400)},
             Case{QRect(40, 10, 500, 700), QRect(540 - 16 - 300, 710 - 80 - 400, 300, 400)},
             Case{QRect(0, 0, 900, 400), QRect(584, 16, 300, 400 - 16 - 80)},
             Case{QRect(0, 0, 900, 260), QRect(584, 16, 300, 200)},
             Case{QRect(0, 0, 290, 700), QRect(16, 220, 290 - 32, 400)},
             Case{QRect(0, 0, 250, 700), QRect(250 - 16 - 240, 220, 240, 400)},
         })
        EXPECT_EQ(ContentView::snippetsPanelGeometry(each.area, card, minimum), each.expected)
            << each.area.width() << "x" << each.area.height();
}

// Both ways it scales between 80 % and full size about its bottom-trailing
// corner and fades, as a whole: its own size stays, so nothing in it is
// squeezed. It hides only once it has faded out.
TEST_F(ContentViewTest, TheSnippetsPanelScalesAsAWholeFromItsBottomTrailingCorner) {
    // Kept alive for the whole test body; the checks below expect the scale to move from 0.8 to
    // 1.0 over time.
    const MotionOn motion;
    class Panel : public QWidget {
    public:
        using QWidget::QWidget;
        // This size hint becomes the card size in the geometry computed below.
        QSize sizeHint() const override { return {280, 360}; }
    };
    factories.snippets = [](EditorState*, ViewFlags*, QWidget* parent) {
        return new Panel(parent);
    };
    ContentView window(factories);
    window.show();
    QWidget* panel = window.snippetsPanel();
    auto* effect = qobject_cast<ScaleFadeEffect*>(panel->graphicsEffect());
    ASSERT_NE(effect, nullptr);
    // Called with the default minimum size; the end rectangle depends only on the editor's
    // geometry and the hint.
    const QRect end =
        ContentView::snippetsPanelGeometry(window.editorView()->geometry(), QSize(280, 360));
    window.viewFlags()->setShowSnippets(true);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->geometry(), end);
    // Right after the flag is set, the panel is already at its end geometry, scaled to 0.8 and
    // fully transparent; only the effect animates.
    EXPECT_DOUBLE_EQ(effect->scale(), 0.8);
    EXPECT_DOUBLE_EQ(effect->opacity(), 0.0);
    QList<QRect> seen;
    EXPECT_TRUE(testsupport::waitUntil([&] {
        // The geometry is recorded at every poll, so any frame where the widget itself moved or
        // resized would show up in the list.
        seen.append(panel->geometry());
        return effect->scale() == 1.0;
    }));
    EXPECT_DOUBLE_EQ(effect->opacity(), 1.0);
    for (const QRect& each : seen)
        EXPECT_EQ(each, end);

    window.viewFlags()->setShowSnippets(false);
    // Clearing the flag starts a fade-out; the panel stays visible until it has fully faded.
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(testsupport::waitUntil([&] { return !panel->isVisible(); }));
    // After hiding, the scale is back at 0.8, ready for the next fade-in, and the geometry never
    // changed.
    EXPECT_DOUBLE_EQ(effect->scale(), 0.8);
    EXPECT_EQ(panel->geometry(), end);
}

TEST_F(ContentViewTest, TheSidebarStartsAt280AndStaysBetween200And400) {
    ContentView window(factories);
    window.show();
    // 1200 × 800 where the screen has room, else what fits.
    EXPECT_EQ(window.size(), windowplacement::fittedSize(QSize(1200, 800)));
    EXPECT_LE(window.frameGeometry().bottom(), window.screen()->availableGeometry().bottom());
    // The sidebar starts at 280 pixels; its minimum and maximum widths bound any later drag.
    EXPECT_EQ(window.splitter()->sizes().first(), 280);
    EXPECT_EQ(window.sidebar()->minimumWidth(), 200);
    EXPECT_EQ(window.sidebar()->maximumWidth(), 400);
}

TEST_F(ContentViewTest, QuitGoesThroughTheUnsavedChangesQuestion) {
    auto window = windowWithOpenFile();
    window->state()->updateContent(QStringLiteral("# Changed\n"));
    unsavedAnswer = UnsavedChangesAnswer::cancel;
    // Ctrl+Q goes through the same question as closing. Cancel keeps the window and the edit.
    QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier);
    ASSERT_EQ(unsavedQuestions.size(), 1);
    // The question names the open file.
    EXPECT_EQ(unsavedQuestions.first().fileName, QStringLiteral("CLAUDE.md"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->state()->editorContent(), QStringLiteral("# Changed\n"));

    unsavedAnswer = UnsavedChangesAnswer::dontSave;
    // The second try with dontSave lets quit close the window; the question is asked again and not
    // skipped.
    window->quitAction()->trigger();
    EXPECT_EQ(unsavedQuestions.size(), 2);
    EXPECT_FALSE(window->isVisible());
}

// In the real window with every panel shown, the first Tab from a fresh
// window lands on the toolbar's first control, and Tab goes on toolbar,
// sidebar, editor, snippets panel, inspector, library. It reaches every
// visible control a click can act on, each with a name a screen reader can
// say, and nothing the snippets panel covers.
TEST_F(ContentViewTest, TabReachesEveryControlInOrderAndEachHasAName) {
    const QString root = makeProject(QStringLiteral("app"), {QStringLiteral("CLAUDE.md")});
    // A skill and a rules file give the sidebar and the library rows to reach.
    testsupport::writeFile(root + QStringLiteral("/.claude/skills/review/SKILL.md"),
                           "---\nname: review\ndescription: Reviews a change.\n---\n");
    testsupport::writeFile(root + QStringLiteral("/.cursor/rules/style.mdc"),
                           "---\ndescription: House style\n---\n");
    // Real panels, not stubs, so their own controls take part in the Tab chain.
    ContentView window(appPanelFactories());
    window.resize(1366, 768);
    window.state()->addProject(QUrl::fromLocalFile(root));
    window.state()->selectFile(*findItem(*window.state(), QStringLiteral("CLAUDE.md")));
    ASSERT_TRUE(showActive(&window));
    window.viewFlags()->setShowInspector(true);
    window.viewFlags()->setShowSkillLibrary(true);
    window.viewFlags()->setShowSnippets(true);
    // Waits until the snippets panel has fully faded in, so its geometry and what it covers are
    // final before anything is measured.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return window.snippetsPanel()->isVisible() &&
               window.snippetsPanel()->graphicsEffect()->isEnabled() &&
               qobject_cast<ScaleFadeEffect*>(window.snippetsPanel()->graphicsEffect())
                       ->opacity() == 1.0;
    }));
    QTest::qWait(0);

    // The places in the order Tab must visit them; a widget's place is the index of the first one
    // that contains it.
    const QList<QWidget*> places{window.findChild<QToolBar*>(), window.sidebar(),
                                 window.editorView(),           window.snippetsPanel(),
                                 window.inspectorView(),        window.skillLibraryView()};
    // Returns places.size() for a widget inside none of them, which the later checks treat as out
    // of place.
    const auto place = [&](const QWidget* widget) {
        for (qsizetype i = 0; i < places.size(); ++i) {
            if (places[i]->isAncestorOf(widget))
                return i;
        }
        return places.size();
    };
    QWidget* panel = window.snippetsPanel();
    // The card's visible area: the panel's geometry without its margins, so only what the card
    // itself covers counts.
    const QRect card = panel->geometry().marginsRemoved(panel->contentsMargins());
    // Counts only detail-area widgets outside the panel whose whole rectangle lies inside the
    // card; a partly covered widget is not treated as covered.
    const auto covered = [&](const QWidget* widget) {
        if (panel->isAncestorOf(widget) || !window.detailArea()->isAncestorOf(widget))
            return false;
        const QRect shown(widget->mapTo(window.detailArea(), QPoint(0, 0)), widget->size());
        return card.contains(shown);
    };
    // What a click can act on: buttons, fields, lists and rows of any kind,
    // whatever their class, that show and are not covered.
    const auto clickable = [&](QWidget* widget) {
        // Left out: hidden or disabled widgets, widgets in other top-level windows, scroll bars,
        // the toolbar's extension button and anything under the card.
        if (!widget->isVisibleTo(&window) || !widget->isEnabled() || widget->window() != &window ||
            widget->inherits("QScrollBar") ||
            widget->objectName() == QStringLiteral("qt_toolbar_ext_button") || covered(widget))
            return false;
        return widget->inherits("QAbstractButton") || widget->inherits("QLineEdit") ||
               widget->inherits("QAbstractItemView") || widget->inherits("QPlainTextEdit") ||
               widget->inherits("QTextEdit") || widget->inherits("QComboBox") ||
               widget->inherits("QAbstractSlider") ||
               ((widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy() &&
                !widget->inherits("QAbstractScrollArea"));
    };
    QSet<QWidget*> expected;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (clickable(widget))
            expected.insert(widget);
    }
    // The inspector of a CLAUDE.md shows figures, nothing to press.
    for (const qsizetype i : {0, 1, 2, 3, 5}) {
        EXPECT_TRUE(std::any_of(expected.begin(), expected.end(),
                                [&](const QWidget* widget) { return place(widget) == i; }))
            << "nothing to reach in place " << i;
    }

    // A fresh window keeps the focus itself; the first Tab goes to the toolbar.
    window.setFocus(Qt::OtherFocusReason);
    QTest::keyClick(&window, Qt::Key_Tab);
    // The New menu button is expected to be first in the toolbar's chain.
    QWidget* first = window.newMenuButton();
    ASSERT_EQ(QApplication::focusWidget(), first);
    QList<QWidget*> reached{first};
    // The 600-step limit ends the loop if Tab never comes back to the first control.
    for (int step = 0; step < 600; ++step) {
        QWidget* focus = QApplication::focusWidget();
        // Tab types a tab in the text editor; Ctrl+Tab leaves it.
        const bool typesTabs = focus->inherits("QPlainTextEdit");
        QTest::keyClick(focus, Qt::Key_Tab, typesTabs ? Qt::ControlModifier : Qt::NoModifier);
        // Coming back to the first control means the whole chain has been walked.
        if (QApplication::focusWidget() == first)
            break;
        ASSERT_NE(QApplication::focusWidget(), focus) << "Tab is stuck";
        reached.append(QApplication::focusWidget());
        // A control Tab reaches in a list that scrolls is brought into sight.
        QWidget* now = QApplication::focusWidget();
        // Every scroll area above the focused control must show it. Item views are skipped because
        // they scroll their own rows.
        for (QWidget* up = now->parentWidget(); up; up = up->parentWidget()) {
            auto* scroll = qobject_cast<QScrollArea*>(up);
            if (!scroll || now->inherits("QAbstractItemView"))
                continue;
            const QRect shown(now->mapTo(scroll->viewport(), QPoint(0, 0)), now->size());
            EXPECT_TRUE(scroll->viewport()->rect().contains(shown))
                << now->metaObject()->className() << " "
                << QAccessible::queryAccessibleInterface(now)
                       ->text(QAccessible::Name)
                       .toStdString();
        }
    }
    // Unchanged text proves that Ctrl+Tab was used inside the editor and no tab character was
    // typed.
    EXPECT_EQ(window.state()->editorContent(), QStringLiteral("# CLAUDE.md\n"))
        << "a Tab was typed into the text";
    // Places never decrease along the walk, so Tab visits the panes in the listed order.
    for (qsizetype i = 1; i < reached.size(); ++i)
        EXPECT_LE(place(reached[i - 1]), place(reached[i]))
            << reached[i]->metaObject()->className() << " after "
            << reached[i - 1]->metaObject()->className();
    // Every expected control was reached at least once.
    for (QWidget* widget : expected)
        EXPECT_TRUE(reached.contains(widget))
            << widget->metaObject()->className() << " " << widget->toolTip().toStdString()
            << " in place " << place(widget);
    // Every reached control is visible to the user, belongs to one of the panes and has a
    // non-blank accessible name.
    for (QWidget* widget : reached) {
        EXPECT_FALSE(covered(widget)) << widget->metaObject()->className();
        EXPECT_LT(place(widget), places.size()) << widget->metaObject()->className();
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(accessible, nullptr);
        EXPECT_FALSE(accessible->text(QAccessible::Name).trimmed().isEmpty())
            << widget->metaObject()->className() << " " << widget->objectName().toStdString();
    }
}

// Edit › Undo reaches the document's one history while a form shows.
TEST_F(ContentViewTest, EditUndoRestoresAFormEdit) {
    const QString root = makeProject(QStringLiteral("app"), {});
    // Two top-level sections; removing the first takes "alpha" out of the text.
    const QByteArray text = "# A\n\nalpha\n\n# B\n\nbeta";
    testsupport::writeFile(root + QStringLiteral("/CLAUDE.md"), text);
    ContentView window(factories);
    window.state()->addProject(QUrl::fromLocalFile(root));
    window.state()->selectFile(*findItem(*window.state(), QStringLiteral("CLAUDE.md")));
    ASSERT_TRUE(showActive(&window));
    // Form mode builds the section model from the text; the following wait lets that happen.
    window.editorView()->chooseMode(EditorMode::form);
    QTest::qWait(0);
    window.state()->claudeFormModel()->removeSection(
        window.state()->claudeFormModel()->sections().first().id);
    // The form's change is written back into the text, which records it in the document's history.
    window.state()->syncContentFromClaudeForm();
    QTest::qWait(0);
    ASSERT_FALSE(window.state()->editorContent().contains(QStringLiteral("alpha")));
    // One undo restores both the text and the form's two sections, so the form edit and the text
    // share one history.
    window.undoAction()->trigger();
    QTest::qWait(0);
    EXPECT_EQ(window.state()->editorContent(), QString::fromUtf8(text));
    EXPECT_EQ(window.state()->claudeFormModel()->sections().size(), 2);
    // Redo reapplies the removal.
    window.redoAction()->trigger();
    QTest::qWait(0);
    EXPECT_FALSE(window.state()->editorContent().contains(QStringLiteral("alpha")));
}

// A file a sheet made is opened, and the sidebar makes its row the current
// one and scrolls it into sight, however far down the project's list it lands.
TEST_F(ContentViewTest, TheSidebarRevealsTheFileASheetMade) {
    QStringList files;
    // Thirty files named step-00 to step-29, zero-padded so they sort in order, make the project's
    // list long enough to scroll.
    for (int i = 0; i < 30; ++i)
        files.append(
            QStringLiteral(".claude/commands/step-%1.md").arg(i, 2, 10, QLatin1Char(u'0')));
    files.append(QStringLiteral("CLAUDE.md"));
    const QString root = makeProject(QStringLiteral("zeta"), files);
    ContentView window(appPanelFactories());
    window.resize(1366, 768);
    window.state()->addProject(QUrl::fromLocalFile(root));
    ASSERT_TRUE(showActive(&window));
    auto* scroll = window.sidebar()->findChild<QScrollArea*>();
    // Waits until the sidebar has a scroll range, and then scrolls to the top so the reveal has to
    // scroll.
    ASSERT_TRUE(testsupport::waitUntil([&] { return scroll->verticalScrollBar()->maximum() > 0; }));
    scroll->verticalScrollBar()->setValue(0);

    // The folder the sheet creates its file in.
    window.viewFlags()->setWizardTargetFolder(QUrl::fromLocalFile(root));
    window.newFileAction()->trigger();
    auto* sheet = qobject_cast<NewMDFileWizardSheet*>(window.newMDFileWizard());
    ASSERT_NE(sheet, nullptr);
    // Selects one tool's pill; Return then creates that tool's file in the target folder, as the
    // check below expects.
    for (CLIToolPill* pill : sheet->pills()) {
        if (pill->cli() == CLITool::gemini)
            pill->click();
    }
    QTest::keyClick(sheet, Qt::Key_Return);
    const QString made = root + QStringLiteral("/GEMINI.md");
    ASSERT_TRUE(QFileInfo::exists(made));
    ASSERT_TRUE(window.state()->selectedFile().has_value());
    EXPECT_EQ(window.state()->selectedFile()->path(), made);

    // The rows of the first project card, the only card here.
    FileTreeView* rows = window.sidebar()->cards().first()->rowsView();
    const QModelIndex row = rows->fileModel()->indexOfPath(made);
    ASSERT_TRUE(row.isValid());
    EXPECT_EQ(rows->currentIndex(), row);
    // Maps the row's rectangle from the rows view into the sidebar's scroll viewport and checks
    // that it lies fully inside.
    const auto inSight = [&] {
        const QRect shown(
            rows->viewport()->mapTo(scroll->viewport(), rows->visualRect(row).topLeft()),
            rows->visualRect(row).size());
        return scroll->viewport()->rect().contains(shown);
    };
    EXPECT_TRUE(testsupport::waitUntil(inSight));
    // A scroll position above zero shows the sidebar actually scrolled to reach the row.
    EXPECT_GT(scroll->verticalScrollBar()->value(), 0);

    // A new skill opens from the personal library; the copy installed into
    // the project is the row the sidebar brings into sight.
    scroll->verticalScrollBar()->setValue(0);
    window.viewFlags()->setWizardTargetFolder(QUrl::fromLocalFile(root));
    window.newSkillAction()->trigger();
    auto* skillSheet = qobject_cast<NewSkillWizardSheet*>(window.newSkillWizard());
    ASSERT_NE(skillSheet, nullptr);
    // The name is typed with focus in the field, as a user would type it.
    skillSheet->nameField()->setFocus();
    QTest::keyClicks(skillSheet->nameField(), QStringLiteral("zz-release"));
    skillSheet->descriptionField()->setPlainText(
        QStringLiteral("Writes release notes. Use when a version is tagged."));
    // Return in the name field submits the sheet.
    QTest::keyClick(skillSheet->nameField(), Qt::Key_Return);
    // The checked row is the copy installed into the project, not the one in the personal library.
    const QString installed = root + QStringLiteral("/.claude/skills/zz-release/SKILL.md");
    ASSERT_TRUE(QFileInfo::exists(installed));
    const QModelIndex skillRow = rows->fileModel()->indexOfPath(installed);
    ASSERT_TRUE(skillRow.isValid());
    EXPECT_EQ(rows->currentIndex(), skillRow);
    EXPECT_TRUE(testsupport::waitUntil([&] {
        const QRect shown(
            rows->viewport()->mapTo(scroll->viewport(), rows->visualRect(skillRow).topLeft()),
            rows->visualRect(skillRow).size());
        return scroll->viewport()->rect().contains(shown);
    }));
}

// The section form in the real window beside the inspector and the library:
// wide, at the default size (1200 × 800) and at the narrowest the window
// allows, every control of a card's header lies inside the card and clear of
// the others, so a click lands on the control it is aimed at.
TEST_F(ContentViewTest, SectionCardHeadersKeepTheirControlsApartAtEveryWindowWidth) {
    const QString root = makeProject(QStringLiteral("app"), {});
    testsupport::writeFile(root + QStringLiteral("/CLAUDE.md"),
                           "# A title long enough not to fit beside the buttons of a narrow "
                           "card\n\nalpha\n\n## B\n\nbeta\n\n### C\n\ngamma");
    ContentView window(appPanelFactories());
    window.state()->addProject(QUrl::fromLocalFile(root));
    window.state()->selectFile(*findItem(*window.state(), QStringLiteral("CLAUDE.md")));
    window.viewFlags()->setShowInspector(true);
    window.viewFlags()->setShowSkillLibrary(true);
    window.resize(1200, 800);
    ASSERT_TRUE(showActive(&window));
    window.editorView()->chooseMode(EditorMode::form);
    ClaudeFormEditor* form = window.editorView()->claudeFormEditor();
    ASSERT_NE(form, nullptr);

    // 1 stands for the narrowest: the window keeps to its least width.
    for (const int width : {1440, 1366, 1200, 1}) {
        window.resize(width, 800);
        // The layout has settled when there are three cards and the first is 32 pixels narrower
        // than the form's viewport.
        ASSERT_TRUE(testsupport::waitUntil([&] {
            return form->cards().size() == 3 &&
                   form->cards().first()->width() == form->viewport()->width() - 32;
        }));
        for (SectionCard* card : form->cards()) {
            // Eight header controls. Each must be visible, non-empty and inside its card.
            const QList<QWidget*> controls{card->collapseButton(), card->levelButton(0),
                                           card->levelButton(1),   card->levelButton(2),
                                           card->titleField(),     card->moveUpButton(),
                                           card->moveDownButton(), card->deleteButton()};
            QList<QRect> rects;
            for (QWidget* control : controls) {
                // The control's rectangle in the card's own coordinates, so it can be compared
                // with card->rect().
                const QRect rect(control->mapTo(card, QPoint(0, 0)), control->size());
                EXPECT_TRUE(control->isVisible());
                EXPECT_FALSE(rect.isEmpty());
                EXPECT_TRUE(card->rect().contains(rect))
                    << window.width() << ": " << control->toolTip().toStdString() << " at "
                    << rect.x() << "+" << rect.width() << " in a card " << card->width();
                rects.append(rect);
            }
            // Every pair of controls is checked, so no two overlap.
            for (qsizetype i = 0; i < rects.size(); ++i) {
                for (qsizetype j = i + 1; j < rects.size(); ++j)
                    EXPECT_FALSE(rects[i].intersects(rects[j]))
                        << window.width() << ": controls " << i << " and " << j << " overlap";
            }
        }
    }
    // Asking for a width of 1 leaves the window at its minimum width, which is the narrowest case
    // above.
    EXPECT_EQ(window.width(), window.minimumWidth());
}

// In the real window, Tab alone takes a keyboard user from the first section's
// title through every card of the section form and on to the inspector (or,
// with the inspector hidden, the library), and Shift+Tab brings them back the
// same way; nothing is typed.
TEST_F(ContentViewTest, TabLeadsThroughTheSectionFormToTheNextPaneAndBack) {
    const QString root = makeProject(QStringLiteral("app"), {});
    const QByteArray text = "# A\n\nalpha\n\n## B\n\nbeta\n\n## C\n\ngamma";
    testsupport::writeFile(root + QStringLiteral("/CLAUDE.md"), text);
    ContentView window(appPanelFactories());
    window.resize(1366, 768);
    window.state()->addProject(QUrl::fromLocalFile(root));
    window.state()->selectFile(*findItem(*window.state(), QStringLiteral("CLAUDE.md")));
    window.viewFlags()->setShowSkillLibrary(true);
    ASSERT_TRUE(showActive(&window));
    window.editorView()->chooseMode(EditorMode::form);
    ClaudeFormEditor* form = window.editorView()->claudeFormEditor();
    ASSERT_TRUE(testsupport::waitUntil([&] { return form->cards().size() == 3; }));
    auto* inspector = qobject_cast<InspectorView*>(window.inspectorView());
    ASSERT_NE(inspector, nullptr);

    // The same walk runs twice: with the inspector shown, and with it hidden so the library comes
    // next.
    for (const bool inspectorShown : {true, false}) {
        SCOPED_TRACE(inspectorShown ? "inspector shown" : "inspector hidden");
        window.viewFlags()->setShowInspector(inspectorShown);
        QWidget* first = form->cards().first()->titleField();
        // TabFocusReason makes the start look like arriving by Tab.
        first->setFocus(Qt::TabFocusReason);
        QList<QWidget*> forward{first};
        // Tabs until focus leaves the editor view; the last entry is the first widget outside it.
        while (window.editorView()->isAncestorOf(forward.last())) {
            QTest::keyClick(forward.last(), Qt::Key_Tab);
            // A repeated widget means Tab did not move or went round the form, which would
            // otherwise loop forever.
            ASSERT_FALSE(forward.contains(QApplication::focusWidget()))
                << "Tab is stuck or went round";
            forward.append(QApplication::focusWidget());
        }
        for (SectionCard* card : form->cards())
            EXPECT_TRUE(forward.contains(card->titleField())) << card->editedTitle().toStdString();
        // The add-section button is the last control in the form before focus leaves it.
        EXPECT_EQ(forward[forward.size() - 2], static_cast<QWidget*>(form->addSectionButton()));
        if (inspectorShown)
            EXPECT_EQ(forward.last(), static_cast<QWidget*>(inspector->scrollArea()));
        else
            EXPECT_TRUE(window.skillLibraryView()->isAncestorOf(forward.last()))
                << forward.last()->metaObject()->className();

        QList<QWidget*> backward{forward.last()};
        // Walks back with Shift+Tab, bounded by the forward length so a broken chain cannot loop.
        while (backward.first() != first && backward.size() <= forward.size()) {
            QTest::keyClick(backward.first(), Qt::Key_Tab, Qt::ShiftModifier);
            backward.prepend(QApplication::focusWidget());
        }
        // The backward walk, built by prepending, must equal the forward one, so Shift+Tab
        // retraces the same stops.
        EXPECT_EQ(backward, forward);
    }
    // The text is unchanged, so neither Tab nor Shift+Tab typed into any field.
    EXPECT_EQ(window.state()->editorContent(), QString::fromUtf8(text));
}
