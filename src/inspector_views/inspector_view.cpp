#include "inspector_views/inspector_view.h"

#include "inspector_views/inspector_content.h"
#include "inspector_views/inspector_content_factory.h"
#include "ui/focus_frame.h"
#include "ui/glass.h"
#include "ui/inspector_empty_state.h"
#include "ui/labels.h"
#include "ui/named_colors.h"
#include "ui/symbol_icon.h"
#include "ui/symbol_label.h"
#include "ui/type_scale.h"
#include "workspace/editor_state.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <utility>

namespace {
// A text this long takes about a frame to read: longer ones are read on
// another thread.
constexpr qsizetype readElsewhereFrom = 512 * 1024;
constexpr int minimumPaneWidth = 250;
constexpr int maximumPaneWidth = 300;
constexpr int defaultPadding = 12;
} // namespace

InspectorView::InspectorView(EditorState* state, QWidget* parent)
    : QWidget(parent)
    , m_state(state) {
    setMinimumWidth(minimumPaneWidth);
    setMaximumWidth(maximumPaneWidth);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    setFocusPolicy(Qt::NoFocus);
    m_readingPool.setMaxThreadCount(1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout();
    header->setContentsMargins(defaultPadding, defaultPadding, defaultPadding, defaultPadding);
    auto* title = new SymbolLabel(QStringLiteral("sidebar.right"), QStringLiteral("Inspector"),
                                  textFont(TextStyle::headline), NamedColor::primary, this);
    title->setSpacing(6);
    header->addWidget(title);
    header->addStretch(1);
    column->addLayout(header);
    column->addWidget(hairline(this));

    m_stack = new QStackedWidget(this);
    m_stack->setFocusPolicy(Qt::NoFocus);
    column->addWidget(m_stack, 1);

    m_placeholder = makePlaceholder();
    m_stack->addWidget(m_placeholder);

    m_scroll = new QScrollArea(m_stack);
    // The cards hold nothing to press, but a keyboard user reads them too:
    // the body takes the focus and scrolls with the keys.
    m_scroll->setFocusPolicy(Qt::StrongFocus);
    m_scroll->setAccessibleName(QStringLiteral("Inspector"));
    m_scroll->installEventFilter(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_body = new QWidget();
    m_body->setAutoFillBackground(false);
    m_blocks = new QVBoxLayout(m_body);
    m_blocks->setContentsMargins(defaultPadding, defaultPadding, defaultPadding, defaultPadding);
    m_blocks->setSpacing(16);
    m_blocks->addStretch(1);
    m_scroll->setWidget(m_body);
    new FocusFrame(m_scroll);
    m_stack->addWidget(m_scroll);

    connect(m_state, &EditorState::selectedFileChanged, this, &InspectorView::scheduleRefresh);
    connect(m_state, &EditorState::editorContentChanged, this, &InspectorView::scheduleRefresh);
    connect(m_state, &EditorState::isDocumentLoadedChanged, this, &InspectorView::scheduleRefresh);
}

QWidget* InspectorView::makePlaceholder() {
    auto* placeholder = new QWidget(m_stack);
    auto* column = new QVBoxLayout(placeholder);
    column->setContentsMargins(defaultPadding, defaultPadding, defaultPadding, defaultPadding);
    column->setSpacing(6);
    column->addStretch(1);
    auto* icon = new QLabel(placeholder);
    icon->setTextFormat(Qt::PlainText);
    icon->setPixmap(symbolPixmap(QStringLiteral("doc.text"), 36, resolveColor(NamedColor::tertiary),
                                 devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    QLabel* title = makeLabel(QStringLiteral("No File"), textFont(TextStyle::title3, QFont::Bold),
                              NamedColor::secondary, placeholder);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    QLabel* description =
        makeLabel(QStringLiteral("Select a file to see its structure"),
                  textFont(TextStyle::caption), NamedColor::secondary, placeholder);
    description->setAlignment(Qt::AlignCenter);
    description->setWordWrap(true);
    column->addWidget(description);
    column->addStretch(1);
    return placeholder;
}

bool InspectorView::showsPlaceholder() const {
    return m_stack->currentWidget() == m_placeholder;
}

void InspectorView::scheduleRefresh() {
    m_dirty = true;
    if (!isVisible() || m_pending)
        return;
    m_pending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_pending = false;
            if (m_dirty && isVisible())
                refresh(false);
        },
        Qt::QueuedConnection);
}

void InspectorView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_dirty)
        refresh(false);
}

void InspectorView::refreshNow() {
    refresh(true);
}

void InspectorView::refresh(bool now) {
    m_dirty = false;
    ++m_refreshCount;
    const std::optional<FileItem>& file = m_state->selectedFile();
    if (!file) {
        if (m_shown) {
            rebuild(FileItem(), true);
            m_shown.reset();
        }
        // The placeholder takes no focus and could not show it: a body that
        // has it hands it on along the window's path, as a pane that hides
        // does, before the stack would leave it on the placeholder.
        if (QWidget* focus = window()->focusWidget();
            m_stack->currentWidget() == m_scroll &&
            (focus == m_scroll || m_scroll->isAncestorOf(focus)))
            focusNextPrevChild(true);
        m_stack->setCurrentWidget(m_placeholder);
        return;
    }
    const bool loaded = m_state->isDocumentLoaded();
    const Shown shown{file->path(), file->kind(), loaded};
    if (m_shown != shown) {
        rebuild(*file, loaded);
        m_shown = shown;
    }
    m_stack->setCurrentWidget(m_scroll);
    // A document that failed to load holds an error message, not the file's
    // text: nothing but "File Info" looks at it.
    static const QString nothing;
    const QString& content = loaded ? m_state->editorContent() : nothing;
    if (!now && content.size() >= readElsewhereFrom) {
        if (m_awaitingReading)
            awaitFirstReading(*file, content);
        readElsewhere(*file, content);
        return;
    }
    ++m_epoch;
    endAwaitingReading();
    for (InspectorContent* block : std::as_const(m_contents))
        block->refresh(*file, content);
}

void InspectorView::awaitFirstReading(const FileItem& file, const QString& content) {
    // A block's empty state would read as a finding about the text: a green
    // seal, "Invalid JSON", no imports.
    for (InspectorContent* block : std::as_const(m_contents)) {
        if (block->readsText())
            block->hide();
        else
            block->refresh(file, content);
    }
    if (!m_readingNote) {
        m_readingNote = new InspectorEmptyState(QStringLiteral("Reading…"), m_body);
        m_blocks->insertWidget(int(m_contents.size()), m_readingNote);
    }
    m_readingNote->show();
}

void InspectorView::endAwaitingReading() {
    if (!std::exchange(m_awaitingReading, false))
        return;
    // Before the reading shows: a block may hide itself for what it read.
    for (InspectorContent* block : std::as_const(m_contents))
        block->show();
    delete m_readingNote;
    m_readingNote = nullptr;
}

void InspectorView::readElsewhere(const FileItem& file, const QString& content) {
    if (m_reading) {
        m_readAgain = true;
        return;
    }
    m_reading = true;
    std::vector<InspectorContent::Reader> readers;
    for (InspectorContent* block : std::as_const(m_contents))
        readers.push_back(block->reader());
    // The readers hold the blocks only to show in them: the shows come back
    // here, and run while the blocks they were read for still stand.
    m_readingPool.start(
        [view = QPointer(this), epoch = m_epoch, file, content, readers = std::move(readers)] {
            std::vector<InspectorContent::Show> shows;
            shows.reserve(readers.size());
            for (const InspectorContent::Reader& read : readers)
                shows.push_back(read(file, content));
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [view, epoch, shows = std::move(shows)]() mutable {
                    if (!view)
                        return;
                    view->finishReading(epoch, shows);
                    // A reading of a long text is many small pieces: they are
                    // freed where it was read, not on the UI thread.
                    view->m_readingPool.start([done = std::move(shows)] {});
                },
                Qt::QueuedConnection);
        });
}

void InspectorView::finishReading(int epoch, const std::vector<InspectorContent::Show>& shows) {
    m_reading = false;
    if (epoch == m_epoch) {
        ++m_epoch;
        endAwaitingReading();
        for (const InspectorContent::Show& show : shows)
            show();
    }
    // The text changed while it was read: once more, as it is now.
    if (std::exchange(m_readAgain, false))
        scheduleRefresh();
}

void InspectorView::rebuild(const FileItem& file, bool loaded) {
    ++m_epoch;
    for (InspectorContent* block : std::as_const(m_contents))
        delete block;
    m_contents.clear();
    delete m_unreadable;
    m_unreadable = nullptr;
    delete m_readingNote;
    m_readingNote = nullptr;
    m_awaitingReading = false;
    if (file.path().isEmpty() && file.name.isEmpty())
        return;

    const QList<InspectorBlock> blocks =
        loaded ? inspectorBlocks(file.kind())
               : QList<InspectorBlock>{{InspectorBlock::Kind::fileInfo}};
    int position = 0;
    for (const InspectorBlock& block : blocks) {
        if (InspectorContent* content = makeInspectorContent(block, m_body)) {
            content->setFocusPolicy(Qt::NoFocus);
            m_blocks->insertWidget(position++, content);
            // At once rather than at the layout's next turn, so the new body is
            // complete when this refresh ends.
            content->show();
            m_contents.append(content);
        }
    }
    m_awaitingReading = true;
    if (!loaded) {
        m_unreadable = new InspectorEmptyState(QStringLiteral("File could not be read"), m_body);
        m_blocks->insertWidget(position, m_unreadable);
        m_unreadable->show();
    }
    m_scroll->verticalScrollBar()->setValue(0);
}

bool InspectorView::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_scroll || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    // The scroll area moves by a line and a page itself; Home and End go to
    // either end, and Ctrl+Tab leaves as it leaves the editor's text.
    auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    QScrollBar* bar = m_scroll->verticalScrollBar();
    if ((key->key() == Qt::Key_Home || key->key() == Qt::Key_End) &&
        (modifiers == Qt::NoModifier || modifiers == Qt::ControlModifier)) {
        bar->triggerAction(key->key() == Qt::Key_Home ? QAbstractSlider::SliderToMinimum
                                                      : QAbstractSlider::SliderToMaximum);
        return true;
    }
    if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
        modifiers.testFlag(Qt::ControlModifier)) {
        focusNextPrevChild(key->key() == Qt::Key_Tab && !modifiers.testFlag(Qt::ShiftModifier));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void InspectorView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), glassFillColor(palette(), GlassStyle::regular));
}
