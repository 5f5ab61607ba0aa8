/*
 * Hosts the file editor pane: a root stack shows either an empty-state page or an editor page made
 * of a toolbar over a body stack holding one raw text editor and two form editors. EditorState is
 * the source of truth: the raw editor's user edits and caret go into it through signals, and its
 * change signals come back through refresh, refreshBody and syncRawEditor. Both forms use the raw
 * editor as their undo history, so undo and redo always run on the raw editor, with the active
 * form bracketing the step. Content changes mark the raw buffer stale; it syncs at once in raw
 * mode and once per event-loop turn otherwise, while m_movingCaret, m_caretStale and m_newDocument
 * stop caret and history updates from feeding back.
 */
#include "editor/editor_view.h"

#include "editor/busy_cursor.h"
#include "editor/claude_form_editor.h"
#include "editor/floating_add_button.h"
#include "editor/line_numbers_view.h"
#include "editor/raw_text_editor.h"
#include "editor/skill_form_editor.h"
#include "platform/settings_store.h"
#include "ui/capsule_button.h"
#include "ui/folder_picker.h"
#include "ui/glass_card.h"
#include "ui/labels.h"
#include "ui/named_colors.h"
#include "ui/symbol_icon.h"
#include "ui/type_scale.h"
#include "workspace/editor_state.h"
#include "workspace/view_flags.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

// Picks the body to show. Any form body needs form mode, form mode allowed and a known kind: form
// mode with a skill gives skillForm, form mode with canUseFormMode false gives raw, and form mode
// with a kind other than memoryFile or skill also falls back to raw.
EditorView::Body EditorView::bodyFor(EditorMode mode, bool canUseFormMode,
                                     std::optional<FileKind> kind) {
    if (mode != EditorMode::form || !canUseFormMode || !kind)
        return Body::raw;
    if (*kind == FileKind::memoryFile)
        return Body::claudeForm;
    if (*kind == FileKind::skill)
        return Body::skillForm;
    return Body::raw;
}

EditorView::EditorView(EditorState* state, ViewFlags* flags, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_flags(flags) {
    m_inspectorAction = new QAction(tr("Toggle &Inspector"), this);
    m_inspectorAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    connect(m_inspectorAction, &QAction::triggered, this,
            [this] { m_flags->setShowInspector(!m_flags->showInspector()); });
    addAction(m_inspectorAction);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_root = new QStackedWidget(this);
    layout->addWidget(m_root);

    m_emptyState = buildEmptyState();
    m_root->addWidget(m_emptyState);

    m_editorPage = new QWidget;
    auto* page = new QVBoxLayout(m_editorPage);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(buildToolbar());
    page->addWidget(hairline(m_editorPage));

    m_bodyHost = new QWidget(m_editorPage);
    auto* bodyLayout = new QVBoxLayout(m_bodyHost);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    m_bodies = new QStackedWidget(m_bodyHost);
    m_raw = new RawTextEditor;
    m_claudeForm = new ClaudeFormEditor(m_state);
    m_skillForm = new SkillFormEditor(m_state);
    // Both forms record their edits in the raw editor's undo history, which runHistory relies on.
    m_claudeForm->setHistory(m_raw);
    m_skillForm->setHistory(m_raw);
    m_bodies->addWidget(m_raw);
    m_bodies->addWidget(m_claudeForm);
    m_bodies->addWidget(m_skillForm);
    bodyLayout->addWidget(m_bodies);
    // The add button floats over the body rather than sitting in the layout, so placeAddButton
    // positions it by hand.
    m_addButton = new FloatingAddButton(m_bodyHost);
    // Watched so a resize of the body host moves the add button with its corner.
    m_bodyHost->installEventFilter(this);
    // Form fields are built and dropped as the model changes: their undo keys
    // are caught on the way to them, whichever field it is.
    qApp->installEventFilter(this);
    page->addWidget(m_bodyHost, 1);
    m_root->addWidget(m_editorPage);

    // The raw editor reports the user's edits and caret; nothing else writes the buffer.
    connect(m_raw, &RawTextEditor::textEditedByUser, m_state, &EditorState::updateContent);
    // The guard stops a loop: setCursorPosition emits cursorPositionChanged, whose handler would
    // otherwise set the caret it just came from.
    connect(m_raw, &RawTextEditor::caretMoved, this, [this](qsizetype offset) {
        if (m_movingCaret)
            return;
        m_movingCaret = true;
        m_state->setCursorPosition(offset);
        m_movingCaret = false;
    });
    connect(m_addButton, &FloatingAddButton::expandedToggled, this, [this](bool expanded) {
        // Only a real change is written, since showSnippetsChanged calls setExpanded back on the
        // button.
        if (expanded != m_flags->showSnippets())
            m_flags->setShowSnippets(expanded);
    });

    connect(m_state, &EditorState::selectedFileChanged, this, [this] {
        // Another file starts a fresh undo history. Its text arrives right after
        // (as a new document); when it equals the old text nothing more is needed.
        m_newDocument = true;
        m_raw->clearHistory();
        // The forms are reused from file to file: the next one starts at its top.
        m_claudeForm->verticalScrollBar()->setValue(0);
        m_skillForm->verticalScrollBar()->setValue(0);
        // If the new file's text equals the old one, no content signal arrives, so the flag is
        // cleared on the next event-loop turn instead of leaking into a later edit.
        QTimer::singleShot(0, this, [this] { m_newDocument = false; });
        refresh();
    });
    connect(m_state, &EditorState::editorContentChanged, this, [this] {
        // The raw buffer no longer matches the state; raw mode shows it now, a form defers it.
        m_rawStale = true;
        if (m_body == Body::raw)
            syncRawEditor();
        else
            scheduleRawSync();
    });
    connect(m_state, &EditorState::cursorPositionChanged, this, [this] {
        // Only a cursor moved by someone else (an insert) moves the caret.
        if (m_movingCaret || m_body != Body::raw || m_rawStale)
            return;
        m_movingCaret = true;
        m_raw->setCaretGraphemeOffset(m_state->cursorPosition());
        m_movingCaret = false;
    });
    connect(m_state, &EditorState::editorModeChanged, this, &EditorView::refresh);
    connect(m_state, &EditorState::isDocumentLoadedChanged, this, &EditorView::refresh);
    connect(m_flags, &ViewFlags::showInspectorChanged, this, &EditorView::refreshToolbar);
    connect(m_flags, &ViewFlags::showSnippetsChanged, this,
            [this] { m_addButton->setExpanded(m_flags->showSnippets()); });
    connect(&SettingsStore::instance(), &SettingsStore::valueChanged, this,
            [this](const QString& key) {
                // Only these three keys change the raw editor's font or gutter; other settings are
                // ignored here.
                if (key == settingskeys::editorFontSize || key == settingskeys::showLineNumbers ||
                    key == settingskeys::useMonospacedFont)
                    applySettings();
            });

    applySettings();
    m_addButton->setExpanded(m_flags->showSnippets());
    refresh();
}

QWidget* EditorView::buildEmptyState() {
    auto* empty = new QWidget;
    auto* layout = new QVBoxLayout(empty);
    layout->setSpacing(12);
    layout->addStretch(1);
    auto* icon = new QLabel(empty);
    icon->setPixmap(symbolPixmap(QStringLiteral("doc.text"), 48,
                                 resolveColor(NamedColor::secondary), devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);
    layout->addWidget(icon);
    auto* title = makeLabel(QStringLiteral("No File Selected"),
                            textFont(TextStyle::title2, QFont::Bold), NamedColor::primary, empty);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    auto* description = makeLabel(QStringLiteral("Select a file from the sidebar to edit"),
                                  textFont(TextStyle::body), NamedColor::secondary, empty);
    description->setAlignment(Qt::AlignCenter);
    layout->addWidget(description);
    auto* open = new QPushButton(QStringLiteral("Open Folder..."), empty);
    open->setObjectName(QStringLiteral("openFolderButton"));
    connect(open, &QPushButton::clicked, this, &EditorView::openFolders);
    layout->addWidget(open, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    return empty;
}

QWidget* EditorView::buildToolbar() {
    auto* bar = new QWidget;
    bar->setAutoFillBackground(true);
    QPalette p = bar->palette();
    const QColor base = p.color(QPalette::Base);
    const QColor window = p.color(QPalette::Window);
    // The window colour at 30 % over the text background.
    p.setColor(QPalette::Window, QColor::fromRgbF(base.redF() * 0.7f + window.redF() * 0.3f,
                                                  base.greenF() * 0.7f + window.greenF() * 0.3f,
                                                  base.blueF() * 0.7f + window.blueF() * 0.3f));
    bar->setPalette(p);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(12);

    auto* kind = new QHBoxLayout;
    kind->setSpacing(6);
    m_kindIcon = new QLabel(bar);
    m_kindLabel = makeLabel(QString(), textFont(TextStyle::caption), NamedColor::secondary, bar);
    kind->addWidget(m_kindIcon);
    kind->addWidget(m_kindLabel);
    row->addLayout(kind);
    row->addStretch(1);

    auto* modeSwitch = new GlassCard(14, bar);
    modeSwitch->setGlassStyle(GlassStyle::clear);
    m_modeSwitch = modeSwitch;
    m_modeSwitch->setToolTip(QStringLiteral("Toggle between raw markdown and form editing"));
    auto* modes = new QHBoxLayout(m_modeSwitch);
    modes->setContentsMargins(4, 4, 4, 4);
    modes->setSpacing(4);
    // Each mode gets its own capsule button that calls chooseMode with that mode.
    for (EditorMode mode : allEditorModes()) {
        auto* button = new CapsuleButton(editorModeName(mode), QString(), m_modeSwitch);
        button->setFont(textFont(TextStyle::subheadline, QFont::Medium));
        button->setPadding(12, 6);
        connect(button, &CapsuleButton::clicked, this, [this, mode] { chooseMode(mode); });
        modes->addWidget(button);
        (mode == EditorMode::raw ? m_rawButton : m_formButton) = button;
    }
    row->addWidget(m_modeSwitch);

    m_inspectorButton = new CapsuleButton(QString(), QStringLiteral("info.circle"), bar);
    m_inspectorButton->setSymbolSize(14);
    m_inspectorButton->setPadding(12, 6);
    m_inspectorButton->setAccessibleName(QStringLiteral("Toggle Inspector"));
    m_inspectorButton->setToolTip(QStringLiteral("Toggle Inspector (Ctrl+I)"));
    connect(m_inspectorButton, &CapsuleButton::clicked, m_inspectorAction, &QAction::trigger);
    connect(m_inspectorAction, &QAction::changed, m_inspectorButton,
            [this] { m_inspectorButton->setEnabled(m_inspectorAction->isEnabled()); });
    row->addWidget(m_inspectorButton);
    return bar;
}

CapsuleButton* EditorView::modeButton(EditorMode mode) const {
    return mode == EditorMode::raw ? m_rawButton : m_formButton;
}

QString EditorView::kindText() const {
    return m_kindLabel->text();
}

bool EditorView::holdsText(const QWidget* widget) const {
    // False for null and for any widget outside the body stack, such as the toolbar.
    return widget && m_bodies->isAncestorOf(widget);
}

bool EditorView::showsEmptyState() const {
    return m_root->currentWidget() == m_emptyState;
}

void EditorView::chooseMode(EditorMode mode) {
    // Choosing the current mode does nothing, which also skips a needless form sync.
    if (mode == m_state->editorMode())
        return;
    // A large file takes a moment to turn into its form (or back).
    const BusyCursor busy(m_state->editorContent().size());
    // The form is rebuilt from the text before the mode switches, so the refresh that follows
    // shows current content.
    if (mode == EditorMode::form)
        m_state->syncFormFromContent();
    m_state->setEditorMode(mode);
}

void EditorView::openFolders() {
    for (const QUrl& folder : FolderPicker::choose(this, folderpanels::openProjectFolders()))
        m_state->addProject(folder);
}

void EditorView::refresh() {
    // Without a selected file the whole editor page is replaced by the empty state.
    m_root->setCurrentWidget(m_state->selectedFile() ? m_editorPage : m_emptyState);
    refreshToolbar();
    refreshBody();
}

void EditorView::refreshToolbar() {
    const auto& file = m_state->selectedFile();
    m_kindIcon->setVisible(file.has_value());
    m_kindLabel->setVisible(file.has_value());
    if (file) {
        // The kind icon is drawn 4 px larger than the caption font's pixel size.
        const int size = textFont(TextStyle::caption).pixelSize() + 4;
        m_kindIcon->setPixmap(symbolPixmap(file->iconName(), size, resolveColor(file->iconColor()),
                                           devicePixelRatioF()));
        m_kindLabel->setText(fileKindDisplayName(file->kind()));
    }
    // The mode switch is hidden entirely for files that cannot use form mode.
    m_modeSwitch->setVisible(m_state->canUseFormMode());
    // The current mode and a shown inspector stand out: primary text on plain glass.
    auto emphasize = [](CapsuleButton* button, bool on) {
        button->setLook(on ? CapsuleButton::Look::glass : CapsuleButton::Look::clearGlass);
        button->setTextColor(on ? NamedColor::primary : NamedColor::secondary);
    };
    emphasize(m_rawButton, m_state->editorMode() == EditorMode::raw);
    emphasize(m_formButton, m_state->editorMode() == EditorMode::form);
    emphasize(m_inspectorButton, m_flags->showInspector());
}

void EditorView::setSnippetsAvailable(bool available) {
    // Unchanged availability is ignored, and without a selected file the editor page is hidden so
    // the body needs no refresh.
    if (m_snippetsAvailable == available)
        return;
    m_snippetsAvailable = available;
    if (m_state->selectedFile())
        refreshBody();
}

void EditorView::refreshBody() {
    const auto& file = m_state->selectedFile();
    const Body body = bodyFor(m_state->editorMode(), m_state->canUseFormMode(),
                              file ? std::optional(file->kind()) : std::nullopt);
    m_body = body;
    // At most one form is active at a time; both are inactive in raw.
    m_claudeForm->setActive(body == Body::claudeForm);
    m_skillForm->setActive(body == Body::skillForm);
    switch (body) {
    case Body::raw:
        syncRawEditor();
        // A caret offset left stale by syncs made while a form was shown is reported now that the
        // raw editor is back.
        if (m_caretStale) {
            m_state->setCursorPosition(m_raw->caretGraphemeOffset());
            m_caretStale = false;
        }
        m_bodies->setCurrentWidget(m_raw);
        break;
    case Body::claudeForm:
        m_bodies->setCurrentWidget(m_claudeForm);
        break;
    case Body::skillForm:
        m_bodies->setCurrentWidget(m_skillForm);
        break;
    }
    // An error text that stands in for an unreadable file is shown, not edited.
    m_raw->setReadOnly(!m_state->isDocumentLoaded());
    // This checks the mode, not the body: a file shown raw only because it has no form still hides
    // the button while form mode is chosen.
    m_addButton->setVisible(m_snippetsAvailable && m_state->editorMode() == EditorMode::raw);
    // Raised so the stacked bodies, which are its siblings, never cover it.
    m_addButton->raise();
    placeAddButton();
    // The panel inserts at the raw editor's caret, which a form hides: it
    // closes with the add button it belongs to.
    if (body != Body::raw && m_flags->showSnippets())
        m_flags->setShowSnippets(false);
}

// In form mode the raw editor catches up once per event-loop turn, so each
// form edit becomes a step of the one undo history without a form keystroke
// paying for every signal it causes.
void EditorView::scheduleRawSync() {
    // Several content changes in one event-loop turn share a single pending sync.
    if (m_rawSyncScheduled)
        return;
    m_rawSyncScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_rawSyncScheduled = false;
        syncRawEditor();
    });
}

void EditorView::syncRawEditor() {
    // A no-op when nothing changed since the last sync, so callers such as runHistory can call it
    // freely.
    if (!m_rawStale)
        return;
    // m_newDocument is passed on so text arriving after a file switch goes in as a new document
    // rather than an undo step; both flags reset once it is written.
    m_raw->setDocumentText(m_state->editorContent(), m_newDocument);
    m_rawStale = false;
    m_newDocument = false;
    // The caret may have moved with the text; inserts go where it now is.
    // Counting it costs a pass over the text, so a form (which inserts
    // nothing at the caret) leaves it for the raw editor's return.
    if (m_body == Body::raw) {
        m_state->setCursorPosition(m_raw->caretGraphemeOffset());
        m_caretStale = false;
    } else {
        m_caretStale = true;
    }
}

void EditorView::applySettings() {
    const SettingsStore& settings = SettingsStore::instance();
    const double size = settings.editorFontSize();
    // Both switches default to on when the setting is unset.
    const bool monospaced = settings.boolValue(settingskeys::useMonospacedFont, true);
    QFont font = monospaced ? monospacedFont(size) : textFont(TextStyle::body);
    // The pixel size comes from the rounded setting whichever font is chosen, e.g. 13.6 gives 14
    // px.
    font.setPixelSize(qRound(size));
    m_raw->setEditorFont(font);
    m_raw->setLineNumbersVisible(settings.boolValue(settingskeys::showLineNumbers, true));
}

void EditorView::undo() {
    runHistory(true);
}

void EditorView::redo() {
    runHistory(false);
}

void EditorView::runHistory(bool undo) {
    // An unloaded document shows read-only error text, so there is no history to run.
    if (!m_state->isDocumentLoaded())
        return;
    // Pending form edits are written to the raw editor first, so the undo acts on the latest step
    // rather than one behind.
    syncRawEditor();
    FormEditor* form = m_body == Body::claudeForm  ? static_cast<FormEditor*>(m_claudeForm)
                       : m_body == Body::skillForm ? static_cast<FormEditor*>(m_skillForm)
                                                   : nullptr;
    // The active form brackets the step, letting it take the restored text as one history change.
    if (form)
        form->beginHistoryStep();
    if (undo)
        m_raw->undo();
    else
        m_raw->redo();
    if (form)
        form->endHistoryStep();
}

bool EditorView::ownsHistoryOf(const QWidget* focus) const {
    // Returns whether the document's undo should handle a command given the focused widget.
    // Without a selected, loaded file, the answer is always no.
    if (!m_state->selectedFile() || !m_state->isDocumentLoaded())
        return false;
    // Null focus or focus inside this view uses the document's history; elsewhere only non-text
    // widgets do, so a line or text edit outside keeps its own undo.
    if (!focus || isAncestorOf(focus))
        return true;
    return !qobject_cast<const QLineEdit*>(focus) && !qobject_cast<const QTextEdit*>(focus) &&
           !qobject_cast<const QPlainTextEdit*>(focus);
}

bool EditorView::catchFormUndoKeys(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // Only widgets inside either form are handled; the raw editor and outside fields keep their
    // own key handling.
    if (!widget || (!m_claudeForm->isAncestorOf(widget) && !m_skillForm->isAncestorOf(widget)))
        return false;
    // eventFilter passes only ShortcutOverride and KeyPress events here, both of which are
    // QKeyEvent.
    auto* key = static_cast<QKeyEvent*>(event);
    const bool undoKey = key->matches(QKeySequence::Undo);
    if (!undoKey && !key->matches(QKeySequence::Redo))
        return false;
    // Claim the key before any shortcut, then run the document's history
    // instead of the field's own.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        // Accepting the override keeps the shortcut system from firing, so the key comes back as a
        // KeyPress, which runs the document's undo or redo below.
        return true;
    }
    if (undoKey)
        undo();
    else
        redo();
    // Returning true stops the field from also running its own undo.
    return true;
}

bool EditorView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_bodyHost && event->type() == QEvent::Resize)
        placeAddButton();
    // Undo keys are only intercepted while a form body is shown; in raw mode the raw editor
    // handles them itself.
    if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
        m_body != Body::raw && catchFormUndoKeys(watched, event))
        return true;
    return QWidget::eventFilter(watched, event);
}

void EditorView::placeAddButton() {
    // 20 px from the right and bottom edges to the circle; the widget is larger by its shadow
    // margin.
    const QSize size = m_addButton->size();
    // The widget is the 44 px circle plus a shadow margin on each side, e.g. a 60 px widget gives
    // shadow 8 and x = host width minus 72.
    const int shadow = (size.width() - 44) / 2;
    m_addButton->move(m_bodyHost->width() - 20 - 44 - shadow,
                      m_bodyHost->height() - 20 - 44 - shadow);
}
