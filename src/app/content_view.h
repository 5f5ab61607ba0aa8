#pragma once

#include "app/panel_hooks.h"
#include "onboarding/onboarding_view.h"

#include <QDialog>
#include <QMainWindow>
#include <QPointer>

class AppDelegate;
class EditorState;
class EditorView;
class ProjectSidebarView;
class QAction;
class QFrame;
class QSplitter;
class QToolBar;
class QToolButton;
class QVariantAnimation;
class ViewFlags;

// The main window: the project sidebar beside the detail row (the editor, then
// the inspector and the skill library while their flags are set), the floating
// snippets panel, the toolbar and menus, the wizard sheets and, until it is
// done, the onboarding. It owns the window's one EditorState and the
// ViewFlags that say which of its panes and sheets show.
class ContentView : public QMainWindow {
    Q_OBJECT
public:
    // `factories` builds the panels and sheets made elsewhere; empty ones are left out.
    explicit ContentView(PanelFactories factories = {}, AppDelegate* appDelegate = nullptr,
                         QWidget* parent = nullptr);
    ~ContentView() override;

    EditorState* state() const { return m_state; }
    ViewFlags* viewFlags() const { return m_flags; }
    ProjectSidebarView* sidebar() const { return m_sidebar; }
    EditorView* editorView() const { return m_editor; }
    QSplitter* splitter() const { return m_splitter; }
    QWidget* detailArea() const { return m_detail; }
    QWidget* inspectorView() const { return m_inspector; }
    QWidget* skillLibraryView() const { return m_library; }
    QWidget* snippetsPanel() const { return m_snippets; }
    OnboardingView* onboarding() const { return m_onboarding; }
    QDialog* newMDFileWizard() const { return m_mdWizard; }
    QDialog* newSkillWizard() const { return m_skillWizard; }
    QToolButton* newMenuButton() const { return m_newButton; }

    // Shared by the toolbar and the menus.
    QAction* newFileAction() const { return m_newFile; }
    QAction* newMDFileAction() const { return m_newMDFile; }
    QAction* newSkillAction() const { return m_newSkill; }
    QAction* openFolderAction() const { return m_openFolder; }
    QAction* saveAction() const { return m_save; }
    QAction* libraryAction() const { return m_libraryToggle; }
    // "Hide Sidebar" or "Show Sidebar" (F9), for as long as the window lives.
    QAction* sidebarAction() const { return m_sidebarToggle; }
    // False once the sidebar is hidden from the menu or dragged shut.
    bool isSidebarShown() const;
    void setSidebarShown(bool shown);
    QAction* toggleInspectorAction() const;
    QAction* settingsAction() const { return m_settings; }
    QAction* quitAction() const { return m_quit; }
    QAction* undoAction() const { return m_undo; }
    QAction* redoAction() const { return m_redo; }
    QAction* cutAction() const { return m_cut; }
    QAction* copyAction() const { return m_copy; }
    QAction* pasteAction() const { return m_paste; }
    QAction* selectAllAction() const { return m_selectAll; }
    QAction* aboutAction() const { return m_about; }
    // Null when the build has no update feed.
    QAction* checkForUpdatesAction() const { return m_checkForUpdates; }

    // The window title: the open file's name with Qt's modified marker, which
    // shows while the file has unsaved changes.
    static QString titleFor(const QString& windowTitle);
    // Where the snippets panel's card floats: inside the editor's area `area`
    // (so clear of the inspector and the library beside it), 16 from its
    // trailing edge and 80 above its bottom. Where the area is too narrow or
    // too short, the card shrinks to keep 16 beside and above it, down to
    // `minimum`; shorter still, it gives up the room below it, so its top
    // always shows.
    static QRect snippetsPanelGeometry(const QRect& area, const QSize& card,
                                       const QSize& minimum = QSize(0, 0));

    // The toolbar's Open Folder: each chosen folder becomes a project, in order.
    void openFolder();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Tab runs left to right, top to bottom: toolbar, sidebar, editor, the
    // snippets panel while it is open, inspector, library, however late their
    // controls were made. What the open snippets panel covers takes no focus.
    bool focusNextPrevChild(bool next) override;

private:
    void buildActions();
    void buildEditActions();
    enum class EditCommand { undo, redo, cut, copy, paste, selectAll };
    // Runs `command` on the focused text control; undo and redo of the open
    // document go to its one history, whichever of its editors has the focus.
    void runEditCommand(EditCommand command);
    void buildMenus();
    void buildToolbar();
    void refreshIcons();
    QToolBar* m_toolbar = nullptr;
    void buildDetail();
    void refreshTitle();
    void refreshSave();
    void refreshLibraryAction();
    void refreshSidebarAction();
    void refreshPanels();
    // The least width the window's panes need as they are now shown.
    int leastWidth();
    void showSidebarColumn();
    // A window about to grow to a new least width stays inside the screen's
    // available area: moved back onto it, and without the sidebar where even
    // the whole area is too narrow for it beside the panes.
    void keepWithinScreen();
    void refreshSnippets();
    // To where the focus last was in the editor's text, else to the raw editor.
    void giveFocusBackToText();
    void placeSnippets();
    // The controls Tab visits, in the order it visits them, with `also` in its
    // place though Tab would not stop there.
    QList<QWidget*> tabOrder(const QWidget* also = nullptr) const;
    void refreshWizard(bool skill);
    // After a sheet made a file: its row is the sidebar's current one, in sight.
    void revealCreatedFile();
    void presentOnboardingIfNeeded();
    void followStoredOnboarding(const QString& key);

    PanelFactories m_factories;
    AppDelegate* m_appDelegate;
    EditorState* m_state;
    ViewFlags* m_flags;
    QSplitter* m_splitter = nullptr;
    ProjectSidebarView* m_sidebar = nullptr;
    QWidget* m_detail = nullptr;
    EditorView* m_editor = nullptr;
    QFrame* m_inspectorDivider = nullptr;
    QWidget* m_inspector = nullptr;
    QFrame* m_libraryDivider = nullptr;
    QWidget* m_library = nullptr;
    QWidget* m_snippets = nullptr;
    // The place in the editor's text (the raw editor or a form's control)
    // that last had the focus: a snippets panel that closes with the focus
    // gives it back there.
    QPointer<QWidget> m_editorFocus;
    QVariantAnimation* m_snippetsAnimation = nullptr;
    QPointer<QDialog> m_mdWizard;
    QPointer<QDialog> m_skillWizard;
    QPointer<OnboardingView> m_onboarding;
    QToolButton* m_newButton = nullptr;
    bool m_shownOnce = false;

    QAction* m_newFile = nullptr;
    QAction* m_newMDFile = nullptr;
    QAction* m_newSkill = nullptr;
    QAction* m_openFolder = nullptr;
    QAction* m_save = nullptr;
    QAction* m_libraryToggle = nullptr;
    QAction* m_sidebarToggle = nullptr;
    // The width the sidebar comes back at after it was dragged shut.
    int m_sidebarWidth = 280;
    // The sidebar was folded to make room for the panes, not by the user: it
    // comes back once they leave room for it.
    bool m_sidebarFoldedForRoom = false;
    QAction* m_settings = nullptr;
    QAction* m_quit = nullptr;
    QAction* m_undo = nullptr;
    QAction* m_redo = nullptr;
    QAction* m_cut = nullptr;
    QAction* m_copy = nullptr;
    QAction* m_paste = nullptr;
    QAction* m_selectAll = nullptr;
    QAction* m_about = nullptr;
    QAction* m_checkForUpdates = nullptr;
};
