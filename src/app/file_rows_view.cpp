/*
 * Lays out and paints one project's file tree as plain row records rather than child widgets, and
 * turns mouse input on those rows into card actions. reload copies the tree from EditorState, and
 * relayout recurses through placeRow and placeChildren to fill m_rows with each row's rect, clip
 * and opacity; paintEvent and rowAt only read that list. Folder opening and closing is animated
 * through m_progress, which expansion consults before the state's collapsed set, so every layout
 * pass sees the animated value. Row item pointers point into m_items and go stale on each reload.
 */
#include "app/file_rows_view.h"

#include "app/file_card.h"
#include "app/folder_card.h"
#include "model/editor_state.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace {

int rowHeightOf(const FileItem& item) {
    return item.isDirectory ? FolderCard::rowHeight : FileCard::rowHeight;
}

// A folder whose children list is null or empty lays out like a file: it gets no measuring, no
// clip and no fade.
bool hasChildren(const FileItem& item) {
    return item.isDirectory && item.children && !item.children->empty();
}

} // namespace

FileRowsView::FileRowsView(EditorState* state, const QUuid& projectId, CreateActions create,
                           QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_create(std::move(create))
    , m_projectId(projectId) {
    // Tracking lets mouseMoveEvent follow the hover without a button held; the fixed vertical
    // policy makes the widget's height follow sizeHint, which is the content height.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(m_state, &EditorState::projectFileItemsChanged, this, &FileRowsView::reload);
    connect(m_state, &EditorState::collapsedFoldersChanged, this,
            &FileRowsView::followCollapsedFolders);
    // A selection change only repaints, because no row moves.
    connect(m_state, &EditorState::selectedFileChanged, this, qOverload<>(&QWidget::update));
    // Seeded before the first reload so that followCollapsedFolders animates only the folders
    // whose state changes after construction.
    m_collapsedSeen = m_state->collapsedFolders();
    reload();
}

FileRowsView::~FileRowsView() = default;

void FileRowsView::reload() {
    // A rescan gives every item a new id: running animations belong to the old tree.
    for (const auto& animation : std::as_const(m_animations)) {
        if (animation)
            animation->stop();
    }
    m_animations.clear();
    // With no progress left, every folder falls back to the state's collapsed set.
    m_progress.clear();
    m_items = m_state->fileItems(m_projectId);
    // The old indices pointed into rows that are about to be replaced.
    m_hovered = -1;
    m_pressed = -1;
    relayout();
}

qreal FileRowsView::expansion(const FileItem& folder) const {
    // The animated progress while an animation runs; otherwise 0 for a collapsed folder and 1 for
    // any other.
    if (const auto it = m_progress.constFind(folder.id); it != m_progress.constEnd())
        return *it;
    return m_state->collapsedFolders().contains(folder.id) ? 0.0 : 1.0;
}

// The height a child list takes: nestedSpacing between siblings, and each folder's own children
// scaled by its progress, so a half-open folder whose children measure 60 adds 30.
qreal FileRowsView::measure(const std::vector<FileItem>& items) const {
    qreal height = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            height += nestedSpacing;
        height += rowHeightOf(items[i]);
        if (hasChildren(items[i])) {
            const qreal open = expansion(items[i]);
            if (open > 0)
                height += open * measure(*items[i].children);
        }
    }
    return height;
}

void FileRowsView::placeRow(const FileItem& item, int depth, qreal& y, const QRectF& clip,
                            qreal opacity) {
    // Each level of depth shifts the row right by indent (16) and narrows it by the same amount.
    const qreal left = depth * indent;
    m_rows.append(
        {&item, depth, QRectF(left, y, width() - left, rowHeightOf(item)), clip, opacity});
    y += rowHeightOf(item);
    if (!hasChildren(item))
        return;
    const qreal open = expansion(item);
    if (open <= 0)
        return;
    // The children slide down from under the row and fade in as it opens.
    const qreal full = measure(*item.children);
    const qreal shown = open * full;
    const QRectF childClip = clip.intersected(QRectF(0, y, width(), shown));
    // Example: the children measure 100 and the folder is 0.3 open, so shown is 30, the clip is
    // the 30-high strip under the row, and the children start 70 above it, leaving only their last
    // 30 in view. Fades multiply, so a 0.5 folder inside a 0.5 folder paints at 0.25.
    qreal childY = y - (full - shown);
    placeChildren(*item.children, depth + 1, childY, nestedSpacing, childClip, opacity * open);
    // Only the shown part advances y, so the rows after the folder move down as it opens.
    y += shown;
}

void FileRowsView::placeChildren(const std::vector<FileItem>& items, int depth, qreal& y,
                                 int spacing, const QRectF& clip, qreal opacity) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            y += spacing;
        placeRow(items[i], depth, y, clip, opacity);
    }
}

void FileRowsView::place(const QList<FileItem>& top) {
    m_rows.clear();
    // Top-level rows clip to a practically unbounded rect, so only rows under an animating folder
    // are cut.
    const QRectF everything(0, 0, width(), 1e9);
    qreal y = 0;
    for (qsizetype i = 0; i < top.size(); ++i) {
        if (i > 0)
            y += topLevelSpacing;
        placeRow(top[i], 0, y, everything, 1.0);
    }
    m_contentHeight = y;
}

void FileRowsView::relayout() {
    const qreal previous = m_contentHeight;
    place(m_items);
    // The rows moved: the one under the pointer may be another now.
    m_hovered = underMouse() ? rowAt(mapFromGlobal(QCursor::pos())) : -1;
    // Only a change in whole pixels asks the parent layout to resize, so sub-pixel animation steps
    // do not trigger a geometry update on every frame.
    if (qRound(previous) != qRound(m_contentHeight))
        updateGeometry();
    update();
}

QSize FileRowsView::sizeHint() const {
    return {200, qCeil(m_contentHeight)};
}

QSize FileRowsView::minimumSizeHint() const {
    return {100, qCeil(m_contentHeight)};
}

void FileRowsView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A width change alters only the row widths, not the content height, so placing the rows again
    // is enough and updateGeometry is not needed.
    place(m_items);
}

void FileRowsView::followCollapsedFolders() {
    const QSet<QUuid> collapsed = m_state->collapsedFolders();
    // The symmetric difference of the new set and the last seen set: the folders that were
    // collapsed or expanded since the last signal.
    QSet<QUuid> changed = collapsed;
    changed.unite(m_collapsedSeen);
    changed.subtract(collapsed & m_collapsedSeen);
    m_collapsedSeen = collapsed;
    for (const QUuid& id : std::as_const(changed)) {
        // A folder that is already animating starts from its current progress, so reversing it
        // midway turns back smoothly; otherwise it starts from the opposite end of its target.
        const qreal from = m_progress.value(id, collapsed.contains(id) ? 1.0 : 0.0);
        const qreal to = collapsed.contains(id) ? 0.0 : 1.0;
        // While the view is hidden there is no animation and any progress is dropped, so the
        // folder jumps to its final state at the next layout.
        if (!isVisible()) {
            m_progress.remove(id);
            continue;
        }
        QVariantAnimation* animation = m_animations.value(id);
        // One animation per folder, reused while it runs. When it finishes, it clears the folder's
        // progress and deletes itself, so expansion reads the state again.
        if (!animation) {
            animation = new QVariantAnimation(this);
            animation->setEasingCurve(QEasingCurve::InOutQuad);
            m_animations.insert(id, animation);
            connect(animation, &QVariantAnimation::valueChanged, this,
                    [this, id](const QVariant& value) {
                        m_progress.insert(id, value.toReal());
                        relayout();
                    });
            connect(animation, &QVariantAnimation::finished, this, [this, id] {
                m_progress.remove(id);
                if (QVariantAnimation* done = m_animations.take(id))
                    done->deleteLater();
                relayout();
            });
        }
        animation->stop();
        animation->setDuration(200);
        animation->setStartValue(from);
        animation->setEndValue(to);
        // Stored before the start so that the relayout below already uses the start value.
        m_progress.insert(id, from);
        animation->start();
    }
    relayout();
}

void FileRowsView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRectF exposed(event->rect());
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const Row& row = m_rows[i];
        const QRectF visible = row.rect.intersected(row.clip);
        // Rows that are fully clipped away, outside the exposed rect or fully faded are skipped,
        // which keeps the paint cost of a large tree to what actually shows.
        if (visible.isEmpty() || !visible.intersects(exposed) || row.opacity <= 0)
            continue;
        painter.save();
        painter.setClipRect(row.clip);
        painter.setOpacity(row.opacity);
        const bool hovered = i == m_hovered;
        if (row.item->isDirectory)
            FolderCard(*row.item, m_state)
                .paint(painter, row.rect, palette(), hovered, expansion(*row.item));
        else
            FileCard(*row.item, m_state).paint(painter, row.rect, palette(), hovered);
        painter.restore();
    }
}

int FileRowsView::rowAt(const QPointF& pos) const {
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const Row& row = m_rows[i];
        // Rows still fading in or out take no clicks.
        if (row.opacity >= 0.999 && row.rect.contains(pos) && row.clip.contains(pos))
            return int(i);
    }
    return -1;
}

// The returned pointer points into m_rows and is valid only until the next layout pass.
const FileRowsView::Row* FileRowsView::rowNamed(const QString& name) const {
    for (const Row& row : m_rows) {
        if (row.item->name == name)
            return &row;
    }
    return nullptr;
}

void FileRowsView::setHoveredRow(int index) {
    if (index == m_hovered)
        return;
    m_hovered = index;
    update();
}

void FileRowsView::mouseMoveEvent(QMouseEvent* event) {
    setHoveredRow(rowAt(event->position()));
    QWidget::mouseMoveEvent(event);
}

void FileRowsView::leaveEvent(QEvent* event) {
    setHoveredRow(-1);
    QWidget::leaveEvent(event);
}

void FileRowsView::mousePressEvent(QMouseEvent* event) {
    // Only a left press records a row; any other button clears it, so the matching release cannot
    // count as a click.
    m_pressed = event->button() == Qt::LeftButton ? rowAt(event->position()) : -1;
    event->accept();
}

void FileRowsView::mouseReleaseEvent(QMouseEvent* event) {
    const int index = rowAt(event->position());
    // A click needs the left button to be pressed and released over the same row.
    const bool click = event->button() == Qt::LeftButton && index >= 0 && index == m_pressed;
    m_pressed = -1;
    event->accept();
    if (!click)
        return;
    // Copy the row: acting on it can rebuild the rows.
    const FileItem item = *m_rows[index].item;
    if (item.isDirectory)
        FolderCard(item, m_state).activate();
    else
        FileCard(item, m_state).activate(window());
}

void FileRowsView::contextMenuEvent(QContextMenuEvent* event) {
    const int index = rowAt(event->pos());
    if (index < 0) {
        event->ignore(); // the project card's menu
        return;
    }
    // Copied for the same reason as in mouseReleaseEvent. Folder menus get the create actions, and
    // file menus get the window.
    const FileItem item = *m_rows[index].item;
    QMenu menu(this);
    if (item.isDirectory)
        FolderCard(item, m_state).fillContextMenu(&menu, m_create);
    else
        FileCard(item, m_state).fillContextMenu(&menu, window());
    menu.exec(event->globalPos());
}
