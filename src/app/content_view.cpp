#include "app/content_view.h"

#include "app/app_delegate.h"
#include "app/panel_hooks.h"
#include "editor/editor_view.h"
#include "editor/floating_add_button.h"
#include "editor/raw_text_editor.h"
#include "library/skill_library_support.h"
#include "library/skill_type.h"
#include "onboarding/onboarding_view.h"
#include "platform/settings_store.h"
#include "questions/unsaved_changes_prompt.h"
#include "questions/unstored_changes_prompt.h"
#include "sidebar/project_sidebar_view.h"
#include "ui/failure_alert.h"
#include "ui/folder_picker.h"
#include "ui/motion.h"
#include "ui/scale_fade_effect.h"
#include "ui/symbol_icon.h"
#include "ui/window_placement.h"
#include "workspace/editor_state.h"
#include "workspace/view_flags.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVariantAnimation>

#include <array>

namespace {

QFrame* verticalDivider(QWidget* parent) {
    auto* divider = new QFrame(parent);
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Sunken);
    return divider;
}

} // namespace

ContentView::ContentView(PanelFactories factories, AppDelegate* appDelegate, QWidget* parent)
    : QMainWindow(parent)
    , m_factories(std::move(factories))
    , m_appDelegate(appDelegate ? appDelegate : new AppDelegate(QUrl(), this))
    , m_state(new EditorState(this))
    , m_flags(new ViewFlags(this)) {
    windowplacement::fitAndCenter(this, QSize(1200, 800));
    buildDetail();
    buildActions();
    // The library pane's "Create New Rule" follows the window's New skill action.
    if (m_library)
        m_library->addAction(m_newSkill);
    buildMenus();
    buildToolbar();

    m_sidebar = new ProjectSidebarView(m_state, {m_newMDFile, m_newSkill, m_flags}, this);
    m_sidebar->setMinimumWidth(200);
    m_sidebar->setMaximumWidth(400);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->addWidget(m_sidebar);
    m_splitter->addWidget(m_detail);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    // The sidebar may be folded away entirely; the detail always stays.
    m_splitter->setCollapsible(0, true);
    m_splitter->setCollapsible(1, false);
    m_splitter->setSizes({m_sidebarWidth, width() - m_sidebarWidth});
    setCentralWidget(m_splitter);
    connect(m_splitter, &QSplitter::splitterMoved, this, [this] {
        if (const int width = m_splitter->sizes().value(0); width > 0)
            m_sidebarWidth = width;
        refreshSidebarAction();
    });

    connect(m_state, &EditorState::selectedFileChanged, this, &ContentView::refreshTitle);
    connect(m_state, &EditorState::hasUnsavedChangesChanged, this, &ContentView::refreshTitle);
    connect(m_state, &EditorState::selectedFileChanged, this, &ContentView::refreshSave);
    connect(m_state, &EditorState::hasUnsavedChangesChanged, this, &ContentView::refreshSave);
    connect(m_state, &EditorState::isDocumentLoadedChanged, this, &ContentView::refreshSave);
    connect(m_flags, &ViewFlags::showSkillLibraryChanged, this, &ContentView::refreshLibraryAction);
    connect(m_flags, &ViewFlags::showInspectorChanged, this, &ContentView::refreshPanels);
    connect(m_flags, &ViewFlags::showSkillLibraryChanged, this, &ContentView::refreshPanels);
    connect(m_flags, &ViewFlags::showSnippetsChanged, this, &ContentView::refreshSnippets);
    connect(m_flags, &ViewFlags::showNewMDFileWizardChanged, this,
            [this] { refreshWizard(false); });
    connect(m_flags, &ViewFlags::showNewSkillWizardChanged, this, [this] { refreshWizard(true); });
    connect(&SettingsStore::instance(), &SettingsStore::valueChanged, this,
            &ContentView::followStoredOnboarding);
    // Saves, new files and deletions the user started: a failure must be seen.
    connect(m_state, &EditorState::operationFailed, this,
            [this](const QString& summary, const QString& reason) {
                showFailureAlert(this, summary, reason);
            });

    refreshTitle();
    refreshSave();
    refreshLibraryAction();
    refreshSidebarAction();
    refreshPanels();
    if (m_snippets)
        m_snippets->setVisible(m_flags->showSnippets());
    // A fresh window keeps the focus itself: left to Qt, it would go to the
    // control made first (the library's refresh button), and the first Tab
    // would start from there instead of from the toolbar.
    setFocus(Qt::OtherFocusReason);
}

ContentView::~ContentView() {
    // The focus moves while the widgets below go (to another window, or to
    // none): this window is no longer one to note where it went.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

QString ContentView::titleFor(const QString& windowTitle) {
    // Qt reads "[*]" in a title as the modified marker; a file name may hold it.
    QString title = windowTitle;
    title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    return title + QStringLiteral("[*]");
}

QRect ContentView::snippetsPanelGeometry(const QRect& area, const QSize& card,
                                         const QSize& minimum) {
    const int side = 16;
    const int bottom = 80;
    const int top = 16;
    const int width =
        qMax(qMin(card.width(), area.width() - 2 * side), qMin(minimum.width(), card.width()));
    const int height = qMax(qMin(card.height(), area.height() - top - bottom),
                            qMin(minimum.height(), card.height()));
    const int y = qMax(area.bottom() + 1 - bottom - height, area.top() + top);
    return QRect(area.right() + 1 - side - width, y, width, height);
}

QAction* ContentView::toggleInspectorAction() const {
    return m_editor->inspectorAction();
}

void ContentView::buildDetail() {
    m_detail = new QWidget(this);
    auto* row = new QHBoxLayout(m_detail);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_editor = new EditorView(m_state, m_flags, m_detail);
    row->addWidget(m_editor, 1);

    const PanelFactories& factories = m_factories;
    if (factories.inspector) {
        m_inspectorDivider = verticalDivider(m_detail);
        m_inspector = factories.inspector(m_state, m_flags, m_detail);
        row->addWidget(m_inspectorDivider);
        row->addWidget(m_inspector);
    }
    if (factories.skillLibrary) {
        m_libraryDivider = verticalDivider(m_detail);
        m_library = factories.skillLibrary(m_state, m_flags, m_detail);
        row->addWidget(m_libraryDivider);
        row->addWidget(m_library);
    }
    if (factories.snippets) {
        m_snippets = factories.snippets(m_state, m_flags, m_detail);
        // Opening and closing scale the panel as a whole, from its bottom-trailing corner.
        m_snippets->setGraphicsEffect(new ScaleFadeEffect(Qt::BottomRightCorner, m_snippets));
        m_snippetsAnimation = new QVariantAnimation(this);
        m_snippetsAnimation->setDuration(200);
        m_snippetsAnimation->setEasingCurve(QEasingCurve::OutCubic);
        connect(m_snippetsAnimation, &QVariantAnimation::valueChanged, this,
                &ContentView::placeSnippets);
        connect(m_snippetsAnimation, &QVariantAnimation::finished, this, [this] {
            if (!m_flags->showSnippets())
                m_snippets->hide();
        });
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (m_editor->holdsText(now))
                m_editorFocus = now;
        });
        // Escape on the +/× toggle reaches the open panel (eventFilter()).
        m_editor->addButton()->installEventFilter(this);
    }
    m_detail->installEventFilter(this);
    // The panel floats over the editor: it follows the editor's size and place.
    m_editor->installEventFilter(this);
}

void ContentView::buildActions() {
    const PanelFactories& factories = m_factories;

    m_newFile = new QAction(tr("&New File"), this);
    m_newFile->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    m_newMDFile = new QAction(tr("New .md file..."), this);
    m_newSkill = new QAction(tr("New skill..."), this);
    // Enabled only when the window was given the wizards.
    m_newFile->setEnabled(bool(factories.newMDFileWizard));
    m_newMDFile->setEnabled(bool(factories.newMDFileWizard));
    m_newSkill->setEnabled(bool(factories.newSkillWizard));
    for (QAction* action : {m_newFile, m_newMDFile}) {
        connect(action, &QAction::triggered, this, [this] {
            if (!m_flags->showNewMDFileWizard())
                m_flags->setShowNewMDFileWizard(true);
        });
    }
    connect(m_newSkill, &QAction::triggered, this, [this] {
        if (!m_flags->showNewSkillWizard())
            m_flags->setShowNewSkillWizard(true);
    });

    // One action for the toolbar button and the menu item: two actions with one
    // shortcut in a window would make Qt fire neither.
    m_openFolder = new QAction(tr("&Open Folder..."), this);
    m_openFolder->setIconText(tr("Open Folder"));
    m_openFolder->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    m_openFolder->setToolTip(tr("Open Folder (Ctrl+O)"));
    connect(m_openFolder, &QAction::triggered, this, &ContentView::openFolder);

    m_save = new QAction(tr("&Save"), this);
    m_save->setIconText(tr("Save"));
    m_save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    m_save->setToolTip(tr("Save (Ctrl+S)"));
    connect(m_save, &QAction::triggered, this, [this] { saveDocument(m_state, this); });

    m_libraryToggle = new QAction(this);
    m_libraryToggle->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    m_libraryToggle->setToolTip(tr("Toggle Skill Library (Ctrl+L)"));
    connect(m_libraryToggle, &QAction::triggered, this,
            [this] { m_flags->setShowSkillLibrary(!m_flags->showSkillLibrary()); });

    // F9 shows and hides the sidebar in the desktop's own file managers.
    m_sidebarToggle = new QAction(this);
    m_sidebarToggle->setShortcut(QKeySequence(Qt::Key_F9));
    connect(m_sidebarToggle, &QAction::triggered, this,
            [this] { setSidebarShown(!isSidebarShown()); });

    m_settings = new QAction(tr("Setti&ngs..."), this);
    m_settings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    m_settings->setMenuRole(QAction::PreferencesRole);
    connect(m_settings, &QAction::triggered, this, [this] { m_appDelegate->showSettings(); });

    m_quit = new QAction(tr("&Quit"), this);
    m_quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    m_quit->setMenuRole(QAction::QuitRole);
    // Closing asks the unsaved-changes question and stores what waits; the
    // app ends with its last window.
    connect(m_quit, &QAction::triggered, this, [this] {
        if (close())
            QApplication::closeAllWindows();
    });
    buildEditActions();

    m_about = new QAction(tr("&About Quillmere"), this);
    m_about->setMenuRole(QAction::AboutRole);
    connect(m_about, &QAction::triggered, this, [this] { m_appDelegate->showAbout(this); });

    if (m_appDelegate->updaterController()) {
        m_checkForUpdates = new QAction(tr("&Check for Updates..."), this);
        m_checkForUpdates->setMenuRole(QAction::ApplicationSpecificRole);
        connect(m_checkForUpdates, &QAction::triggered, this,
                [this] { m_appDelegate->checkForUpdates(this); });
    }

    QAction* inspector = m_editor->inspectorAction();
    inspector->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_I), QKeySequence(Qt::CTRL | Qt::Key_P)});

    // Toggling a panel that is not plugged in would only flip a flag nobody shows.
    inspector->setEnabled(bool(factories.inspector));
    m_libraryToggle->setEnabled(bool(factories.skillLibrary));
    m_editor->setSnippetsAvailable(bool(factories.snippets));
}

void ContentView::buildEditActions() {
    const auto make = [this](const QString& text, QKeySequence::StandardKey key,
                             EditCommand command) {
        auto* action = new QAction(text, this);
        action->setShortcut(key);
        // The focused text control handles its own keys first; the action then
        // serves the menu and the controls that do not.
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [this, command] { runEditCommand(command); });
        return action;
    };
    m_undo = make(tr("&Undo"), QKeySequence::Undo, EditCommand::undo);
    m_redo = make(tr("&Redo"), QKeySequence::Redo, EditCommand::redo);
    m_cut = make(tr("Cu&t"), QKeySequence::Cut, EditCommand::cut);
    m_copy = make(tr("&Copy"), QKeySequence::Copy, EditCommand::copy);
    m_paste = make(tr("&Paste"), QKeySequence::Paste, EditCommand::paste);
    m_selectAll = make(tr("Select &All"), QKeySequence::SelectAll, EditCommand::selectAll);
}

void ContentView::runEditCommand(EditCommand command) {
    QWidget* focus = QApplication::focusWidget();
    if (command == EditCommand::undo || command == EditCommand::redo) {
        if (m_editor->ownsHistoryOf(focus)) {
            if (command == EditCommand::undo)
                m_editor->undo();
            else
                m_editor->redo();
            return;
        }
    }
    const auto run = [command](auto* edit) {
        switch (command) {
        case EditCommand::undo:
            edit->undo();
            break;
        case EditCommand::redo:
            edit->redo();
            break;
        case EditCommand::cut:
            edit->cut();
            break;
        case EditCommand::copy:
            edit->copy();
            break;
        case EditCommand::paste:
            edit->paste();
            break;
        case EditCommand::selectAll:
            edit->selectAll();
            break;
        }
    };
    if (auto* line = qobject_cast<QLineEdit*>(focus))
        run(line);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(focus))
        run(plain);
    else if (auto* rich = qobject_cast<QTextEdit*>(focus))
        run(rich);
}

void ContentView::buildMenus() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addAction(m_newFile);
    file->addSeparator();
    file->addAction(m_openFolder);
    file->addSeparator();
    file->addAction(m_save);
    file->addSeparator();
    file->addAction(m_quit);

    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    edit->addAction(m_undo);
    edit->addAction(m_redo);
    edit->addSeparator();
    edit->addAction(m_cut);
    edit->addAction(m_copy);
    edit->addAction(m_paste);
    edit->addSeparator();
    edit->addAction(m_selectAll);
    edit->addSeparator();
    edit->addAction(m_settings);

    QMenu* view = menuBar()->addMenu(tr("&View"));
    view->addAction(m_sidebarToggle);
    view->addAction(m_editor->inspectorAction());

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->addAction(m_about);
    if (m_checkForUpdates)
        help->addAction(m_checkForUpdates);
}

void ContentView::buildToolbar() {
    QToolBar* toolbar = addToolBar(tr("Toolbar"));
    m_toolbar = toolbar;
    toolbar->setObjectName(QStringLiteral("mainToolbar"));
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolbar->setIconSize(QSize(16, 16));
    toolbar->toggleViewAction()->setVisible(false);
    setContextMenuPolicy(Qt::NoContextMenu);

    m_newButton = new QToolButton(toolbar);
    m_newButton->setText(tr("New"));
    m_newButton->setToolTip(tr("New File"));
    m_newButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_newButton->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(m_newButton);
    menu->addAction(m_newMDFile);
    menu->addAction(m_newSkill);
    m_newButton->setMenu(menu);
    toolbar->addWidget(m_newButton);
    toolbar->addAction(m_openFolder);
    toolbar->addAction(m_save);
    toolbar->addSeparator();
    toolbar->addAction(m_libraryToggle);
    // A toolbar's buttons take no focus by default; here Tab reaches them too.
    for (QToolButton* button : toolbar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        if (button->defaultAction() || button == m_newButton)
            button->setFocusPolicy(Qt::TabFocus);
    }
    refreshIcons();
}

void ContentView::refreshIcons() {
    // Symbols are tinted for the palette they were made with.
    m_newMDFile->setIcon(symbolIcon(QStringLiteral("doc.text.fill")));
    m_newSkill->setIcon(symbolIcon(QStringLiteral("star.fill")));
    m_openFolder->setIcon(symbolIcon(QStringLiteral("folder.badge.plus")));
    m_save->setIcon(symbolIcon(QStringLiteral("square.and.arrow.down")));
    m_libraryToggle->setIcon(symbolIcon(QStringLiteral("books.vertical")));
    m_newButton->setIcon(symbolIcon(QStringLiteral("doc.badge.plus")));
}

void ContentView::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && m_newButton)
        refreshIcons();
}

void ContentView::openFolder() {
    const QList<QUrl> folders = FolderPicker::choose(this, folderpanels::openFolder());
    for (const QUrl& folder : folders)
        m_state->addProject(folder);
}

void ContentView::refreshTitle() {
    setWindowTitle(titleFor(m_state->windowTitle()));
    setWindowModified(m_state->hasUnsavedChanges());
}

void ContentView::refreshSave() {
    m_save->setEnabled(m_state->selectedFile().has_value() && m_state->hasUnsavedChanges() &&
                       m_state->isDocumentLoaded());
}

void ContentView::refreshLibraryAction() {
    m_libraryToggle->setText(m_flags->showSkillLibrary() ? tr("Hide Library") : tr("Show Library"));
}

bool ContentView::isSidebarShown() const {
    return !m_sidebar->isHidden() && m_splitter->sizes().value(0) > 0;
}

void ContentView::setSidebarShown(bool shown) {
    m_sidebarFoldedForRoom = false;
    if (shown == isSidebarShown())
        return;
    // Only the splitter's column changes: the detail area keeps its widgets,
    // its open file and its panels as they are.
    if (shown) {
        showSidebarColumn();
        keepWithinScreen();
    } else {
        if (const int width = m_splitter->sizes().value(0); width > 0)
            m_sidebarWidth = width;
        m_sidebar->hide();
    }
    refreshSidebarAction();
}

void ContentView::showSidebarColumn() {
    // It comes back at the width it had, also after being dragged shut.
    const QList<int> sizes = m_splitter->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    m_sidebar->show();
    m_splitter->setSizes({m_sidebarWidth, qMax(0, total - m_sidebarWidth)});
}

void ContentView::refreshSidebarAction() {
    if (!m_sidebarToggle || !m_splitter)
        return;
    m_sidebarToggle->setText(isSidebarShown() ? tr("Hide &Sidebar") : tr("Show &Sidebar"));
}

void ContentView::refreshPanels() {
    if (m_inspector) {
        m_inspectorDivider->setVisible(m_flags->showInspector());
        m_inspector->setVisible(m_flags->showInspector());
    }
    if (m_library) {
        m_libraryDivider->setVisible(m_flags->showSkillLibrary());
        m_library->setVisible(m_flags->showSkillLibrary());
    }
    // The editor's new width, at once, for the panel that floats over it.
    m_detail->layout()->activate();
    if (m_sidebarFoldedForRoom && isVisible() && screen()) {
        // Folded to make room for panes that are gone now: back where it
        // fits beside those left.
        const int frame = frameGeometry().width() - width();
        const int sidebar = m_sidebar->minimumWidth() + m_splitter->handleWidth();
        if (leastWidth() + sidebar + frame <= screen()->availableGeometry().width()) {
            m_sidebarFoldedForRoom = false;
            showSidebarColumn();
            refreshSidebarAction();
        }
    }
    keepWithinScreen();
    placeSnippets();
}

int ContentView::leastWidth() {
    // The window's own least width follows only once the layout requests
    // have gone round; the splitter's is up to date once it has counted its
    // dividers for the panes shown and hidden.
    m_detail->layout()->activate();
    QCoreApplication::sendPostedEvents(m_splitter, QEvent::LayoutRequest);
    return m_splitter->minimumSizeHint().width() + width() - m_splitter->width();
}

void ContentView::keepWithinScreen() {
    if (!isVisible() || !screen() || leastWidth() <= width())
        return;
    const QRect area = screen()->availableGeometry();
    const QRect frame = frameGeometry();
    const int frameWidth = frame.width() - width();
    if (leastWidth() + frameWidth > area.width() && !m_sidebar->isHidden()) {
        // A sidebar dragged shut still counts; folded, it stays shut.
        if (const int shown = m_splitter->sizes().value(0); shown > 0) {
            m_sidebarWidth = shown;
            m_sidebarFoldedForRoom = true;
        }
        m_sidebar->hide();
        refreshSidebarAction();
    }
    const int least = leastWidth();
    if (least <= width() || isMaximized() || isFullScreen())
        return;
    // Grown here rather than by the layout, which would keep the left edge
    // where it is and push the right one past the screen.
    QRect placed(frame.topLeft(), QSize(least + frameWidth, frame.height()));
    placed.moveRight(qMin(placed.right(), area.right()));
    placed.moveLeft(qMax(placed.left(), area.left()));
    resize(least, height());
    move(placed.topLeft());
}

void ContentView::refreshSnippets() {
    if (!m_snippets)
        return;
    const bool show = m_flags->showSnippets();
    // The same scale-and-fade both ways, anchored at the bottom-trailing corner.
    const qreal from = m_snippetsAnimation->state() == QAbstractAnimation::Running
                           ? m_snippetsAnimation->currentValue().toReal()
                           : (show ? 0.0 : 1.0);
    m_snippetsAnimation->stop();
    if (show) {
        m_snippets->show();
        m_snippets->raise();
        // Opened, it takes the keys as a popup does: typing searches and
        // Escape closes it, however it was opened.
        if (m_snippets->focusProxy())
            m_snippets->setFocus(Qt::OtherFocusReason);
    } else if (m_snippets->isAncestorOf(QApplication::focusWidget())) {
        // A panel that closes with the focus gives it back to the text; left
        // to Qt, it would go to the next control of the chain as the panel hides.
        giveFocusBackToText();
    }
    m_snippetsAnimation->setStartValue(from);
    m_snippetsAnimation->setEndValue(show ? 1.0 : 0.0);
    motion::start(m_snippetsAnimation);
    placeSnippets();
}

void ContentView::giveFocusBackToText() {
    QWidget* back = m_editorFocus;
    if (!back || !back->isVisibleTo(this) || !back->isEnabled())
        back = m_editor->rawEditor();
    if (!back->isVisibleTo(this))
        back = m_editor;
    back->setFocus(Qt::OtherFocusReason);
}

void ContentView::placeSnippets() {
    if (!m_snippets)
        return;
    const qreal progress = m_snippetsAnimation->state() == QAbstractAnimation::Running
                               ? m_snippetsAnimation->currentValue().toReal()
                               : (m_flags->showSnippets() ? 1.0 : 0.0);
    QSize panel = m_snippets->sizeHint().isValid() ? m_snippets->sizeHint() : m_snippets->size();
    panel = panel.expandedTo(m_snippets->minimumSize()).boundedTo(m_snippets->maximumSize());
    // A panel that paints its own shadow keeps it in its margins: the card
    // inside them is what stands at the panel's place.
    const QMargins shadow = m_snippets->contentsMargins();
    const QSize minimum =
        m_snippets->minimumSize().expandedTo(m_snippets->minimumSizeHint()).shrunkBy(shadow);
    m_snippets->setGeometry(
        snippetsPanelGeometry(m_editor->geometry(), panel.shrunkBy(shadow), minimum)
            .marginsAdded(shadow));
    if (auto* effect = qobject_cast<ScaleFadeEffect*>(m_snippets->graphicsEffect()))
        effect->setScaleAndOpacity(0.8 + 0.2 * progress, progress);
}

void ContentView::refreshWizard(bool skill) {
    const bool wanted = skill ? m_flags->showNewSkillWizard() : m_flags->showNewMDFileWizard();
    QPointer<QDialog>& sheet = skill ? m_skillWizard : m_mdWizard;
    const PanelFactories::SheetFactory& factory =
        skill ? m_factories.newSkillWizard : m_factories.newMDFileWizard;
    if (wanted && !sheet && factory) {
        sheet = factory(m_state, m_flags, this);
        if (!sheet)
            return;
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        sheet->setWindowModality(Qt::WindowModal);
        windowplacement::fitAndCenter(sheet, sheet->sizeHint().expandedTo(sheet->size()), this);
        // What it made is opened; the sidebar shows where it went.
        connect(sheet, &QDialog::accepted, this, &ContentView::revealCreatedFile);
        // However the sheet closes, its flag goes back to false.
        connect(sheet, &QDialog::finished, this, [this, skill] {
            // The sheet is deleted later; a new request must make a new one.
            (skill ? m_skillWizard : m_mdWizard) = nullptr;
            if (skill)
                m_flags->setShowNewSkillWizard(false);
            else
                m_flags->setShowNewMDFileWizard(false);
        });
        sheet->open();
    } else if (!wanted && sheet) {
        sheet->close();
    }
}

void ContentView::revealCreatedFile() {
    const auto& open = m_state->selectedFile();
    if (!open || m_sidebar->revealFile(open->path()))
        return;
    // A new skill opens from the personal library, which no project shows:
    // the copy installed into a project stands for it, the active project's first.
    const QString relative =
        QDir(skilllibrary::personalSkillsFolder()).relativeFilePath(open->path());
    if (relative.startsWith(QStringLiteral("..")) || QDir::isAbsolutePath(relative))
        return;
    QList<Project> projects = m_state->projects();
    if (const auto& active = m_state->activeProject())
        projects.prepend(*active);
    for (const Project& project : std::as_const(projects)) {
        const QString root = skilllibrary::projectRoot(project);
        if (!root.isEmpty() &&
            m_sidebar->revealFile(root + u'/' + skillTypeFolder(SkillType::claudeSkill) + u'/' +
                                  relative))
            return;
    }
}

void ContentView::presentOnboardingIfNeeded() {
    if (m_onboarding || OnboardingView::hasCompletedOnboarding())
        return;
    m_onboarding =
        new OnboardingView([this](const QUrl& folder) { m_state->addProject(folder); }, this);
    m_onboarding->setAttribute(Qt::WA_DeleteOnClose);
    // The sheet is a window of its own, and it blocks this one: the window's
    // shortcuts do not reach past it, nor does the window manager's close of
    // this window. Quit is taken there, and closing the sheet's window quits
    // the same way.
    m_onboarding->addAction(m_quit);
    connect(m_onboarding, &OnboardingView::quitRequested, m_quit, &QAction::trigger);
    m_onboarding->open();
}

void ContentView::followStoredOnboarding(const QString& key) {
    // The sheet follows the stored flag, so it closes only once onboarding is stored as done.
    if (key == settingskeys::hasCompletedOnboarding && m_onboarding &&
        OnboardingView::hasCompletedOnboarding())
        m_onboarding->finish();
}

void ContentView::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        QTimer::singleShot(0, this, &ContentView::presentOnboardingIfNeeded);
    }
}

void ContentView::closeEvent(QCloseEvent* event) {
    // What waits is stored here, while the window can still ask about it:
    // once the event loop has ended, a failure could only be dropped.
    if (!confirmUnsavedChanges(m_state, this) || !storeWhatWaitsBeforeClosing(m_state, this)) {
        event->ignore();
        return;
    }
    // An introduction still open goes with the window, unfinished: it
    // shows again at the next start.
    if (m_onboarding)
        m_onboarding->leaveUnfinished();
    QMainWindow::closeEvent(event);
}

QList<QWidget*> ContentView::tabOrder(const QWidget* also) const {
    // The places left to right, top to bottom; the snippets panel floats over
    // the editor and is read right after it.
    const std::array<QWidget*, 6> places{m_toolbar,  m_sidebar,   m_editor,
                                         m_snippets, m_inspector, m_library};
    const auto place = [&](const QWidget* widget) {
        for (size_t i = 0; i < places.size(); ++i) {
            if (places[i] && places[i]->isAncestorOf(widget))
                return i;
        }
        return places.size();
    };
    const bool panelOpen = m_snippets && m_flags->showSnippets() && m_snippets->isVisible();
    const QRect panelArea =
        panelOpen ? m_snippets->geometry().marginsRemoved(m_snippets->contentsMargins()) : QRect();
    const auto covered = [&](const QWidget* widget) {
        if (!panelOpen || !m_detail->isAncestorOf(widget))
            return false;
        // Hidden whole: a control the panel only overlaps can still be clicked.
        return panelArea.contains(QRect(widget->mapTo(m_detail, QPoint(0, 0)), widget->size()));
    };
    // The chain in creation order, regrouped by place; within a place the
    // creation order already runs top to bottom.
    std::array<QList<QWidget*>, places.size() + 1> groups;
    for (QWidget* widget = nextInFocusChain(); widget && widget != this;
         widget = widget->nextInFocusChain()) {
        const size_t at = place(widget);
        // A closing panel's controls, and what the open one covers, are out of reach.
        const bool takesTab = (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
                              widget->isVisibleTo(this) && widget->isEnabled() &&
                              !widget->focusProxy() && !(at == 3 && !panelOpen) &&
                              !(at != 3 && covered(widget));
        if (takesTab || widget == also)
            groups[at].append(widget);
    }
    QList<QWidget*> order;
    for (const QList<QWidget*>& each : groups)
        order += each;
    return order;
}

bool ContentView::focusNextPrevChild(bool next) {
    // Where the focus is, Tab goes on from, also when Tab would not stop there.
    QWidget* focus = QApplication::focusWidget();
    const QList<QWidget*> order = tabOrder(focus);
    if (order.isEmpty())
        return QMainWindow::focusNextPrevChild(next);
    qsizetype at = order.indexOf(focus);
    for (qsizetype step = 0; step < order.size(); ++step) {
        at = at < 0 ? (next ? 0 : order.size() - 1)
                    : (at + (next ? 1 : -1) + order.size()) % order.size();
        QWidget* candidate = order[at];
        if (candidate == focus)
            break;
        candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        // Tab goes past the lists' own handling, which would scroll the
        // control into sight: do it here, for every list it sits in. A list
        // of rows brings its own current row into sight.
        for (QWidget* up = candidate->parentWidget();
             up && up != this && !candidate->inherits("QAbstractItemView");
             up = up->parentWidget()) {
            if (auto* scroll = qobject_cast<QScrollArea*>(up))
                scroll->ensureWidgetVisible(candidate, 8, 8);
        }
        return true;
    }
    return false;
}

bool ContentView::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == m_detail && event->type() == QEvent::Resize) ||
        (watched == m_editor && (event->type() == QEvent::Resize || event->type() == QEvent::Move)))
        placeSnippets();
    if (m_snippets && watched == m_editor->addButton() && event->type() == QEvent::KeyPress &&
        m_flags->showSnippets()) {
        // The toggle stands for the open panel: Escape there goes to where the
        // panel takes its keys, which clears its search first and otherwise
        // closes it, and the focus then goes back to the text as from inside
        // the panel rather than stay on a toggle that would open it again.
        const auto* key = static_cast<QKeyEvent*>(event);
        QWidget* keys = m_snippets->focusProxy();
        if (keys && key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(keys, &escape);
            if (!m_flags->showSnippets())
                giveFocusBackToText();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
