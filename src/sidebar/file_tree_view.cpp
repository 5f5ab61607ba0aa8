#include "sidebar/file_tree_view.h"

#include "sidebar/file_card.h"
#include "sidebar/file_row_delegate.h"
#include "sidebar/file_tree_model.h"
#include "sidebar/folder_card.h"
#include "workspace/editor_state.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QScrollArea>
#include <QTimer>

FileTreeView::FileTreeView(EditorState* state, const QUuid& projectId, CreateActions create,
                           QWidget* parent)
    : QTreeView(parent)
    , m_state(state)
    , m_create(std::move(create))
    , m_model(new FileTreeModel(state, projectId, this))
    , m_delegate(new FileRowDelegate(state, this)) {
    setModel(m_model);
    setItemDelegate(m_delegate);
    setHeaderHidden(true);
    header()->setStretchLastSection(true);
    setRootIsDecorated(false);
    setIndentation(indent);
    setUniformRowHeights(false);
    setExpandsOnDoubleClick(false);
    setItemsExpandable(true);
    setAutoScroll(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    setAccessibleName(tr("Files"));

    connect(m_model, &QAbstractItemModel::modelReset, this, &FileTreeView::afterReset);
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        if (const FileItem* item = itemAt(index);
            item && !m_following && m_state->collapsedFolders().contains(item->id))
            m_state->toggleFolder(item->id);
        if (!m_following) // a whole pass of folders fits once, at its end
            fitHeight();
    });
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
        if (const FileItem* item = itemAt(index);
            item && !m_following && !m_state->collapsedFolders().contains(item->id))
            m_state->toggleFolder(item->id);
        if (!m_following) // a whole pass of folders fits once, at its end
            fitHeight();
    });
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { activateRow(index); });
    connect(m_state, &EditorState::collapsedFoldersChanged, this,
            &FileTreeView::followCollapsedFolders);
    connect(m_state, &EditorState::selectedFileChanged, viewport(), qOverload<>(&QWidget::update));
    afterReset();
}

const FileItem* FileTreeView::itemAt(const QModelIndex& index) const {
    return m_model->item(index);
}

bool FileTreeView::isEmpty() const {
    return m_model->rowCount() == 0;
}

QModelIndexList FileTreeView::visibleRows() const {
    QModelIndexList rows;
    for (QModelIndex index = m_model->index(0, 0); index.isValid(); index = indexBelow(index))
        rows.append(index);
    return rows;
}

void FileTreeView::afterReset() {
    // A rescan gives new ids; folders the state still lists as collapsed stay so.
    followCollapsedFolders();
}

void FileTreeView::followCollapsedFolders() {
    m_following = true;
    const QSet<QUuid>& collapsed = m_state->collapsedFolders();
    std::vector<QModelIndex> pending{QModelIndex()};
    while (!pending.empty()) {
        const QModelIndex parent = pending.back();
        pending.pop_back();
        for (int row = 0; row < m_model->rowCount(parent); ++row) {
            const QModelIndex index = m_model->index(row, 0, parent);
            const FileItem* item = itemAt(index);
            if (!item->isDirectory || m_model->rowCount(index) == 0)
                continue;
            setExpanded(index, !collapsed.contains(item->id));
            pending.push_back(index);
        }
    }
    m_following = false;
    fitHeight();
}

void FileTreeView::fitHeight() {
    int height = 0;
    for (const QModelIndex& index : visibleRows())
        height += m_delegate->sizeHint(QStyleOptionViewItem(), index).height();
    if (height != m_contentHeight) {
        m_contentHeight = height;
        setFixedHeight(height);
        updateGeometry();
    }
    viewport()->update();
    QTimer::singleShot(0, this, &FileTreeView::refreshHover);
}

QSize FileTreeView::sizeHint() const {
    return {200, m_contentHeight};
}

QSize FileTreeView::minimumSizeHint() const {
    return {100, m_contentHeight};
}

void FileTreeView::refreshHover() {
    const QPoint global = QCursor::pos();
    const QPoint pos = viewport()->mapFromGlobal(global);
    if (isVisible() && viewport()->rect().contains(pos) && window()->geometry().contains(global)) {
        QHoverEvent move(QEvent::HoverMove, pos, global, pos);
        QCoreApplication::sendEvent(viewport(), &move);
    } else {
        QHoverEvent leave(QEvent::HoverLeave, QPointF(-1, -1), QPointF(-1, -1), pos);
        QCoreApplication::sendEvent(viewport(), &leave);
    }
}

void FileTreeView::activateRow(const QModelIndex& index, bool fromKeyboard) {
    const FileItem* found = itemAt(index);
    if (!found)
        return;
    // Copy: acting on the row can rebuild the model.
    const FileItem item = *found;
    if (item.isDirectory) {
        FolderCard(item, m_state).activate();
        return;
    }
    // Return opens; it never closes the open file the way a second click does.
    if (fromKeyboard && m_state->isSelectedFile(item))
        return;
    FileCard(item, m_state).activate(window());
}

void FileTreeView::keyPressEvent(QKeyEvent* event) {
    if (m_menuKeys.keyPressed(event))
        return;
    const QModelIndex current = currentIndex();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (current.isValid()) {
            activateRow(current, true);
            event->accept();
            return;
        }
        break;
    case Qt::Key_Delete:
        if (const FileItem* item = itemAt(current); item && !item->isDirectory) {
            const FileItem copy = *item;
            FileCard(copy, m_state).deleteWithConfirmation(window());
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    m_keyboardMove = true;
    QTreeView::keyPressEvent(event);
    m_keyboardMove = false;
}

void FileTreeView::contextMenuEvent(QContextMenuEvent* event) {
    m_menuKeys.menuCame();
    if (event->reason() == QContextMenuEvent::Keyboard) {
        const QModelIndex current = currentIndex();
        if (!current.isValid()) {
            event->ignore();
            return;
        }
        const QRect row = visualRect(current);
        openMenu(current, viewport()->mapToGlobal(QPoint(row.left() + 16, row.bottom() - 4)));
        return;
    }
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid()) {
        event->ignore(); // the project card's menu
        return;
    }
    openMenu(index, event->globalPos());
}

void FileTreeView::openMenu(const QModelIndex& index, const QPoint& globalPos) {
    const FileItem item = *itemAt(index);
    QMenu menu(this);
    if (item.isDirectory)
        FolderCard(item, m_state).fillContextMenu(&menu, m_create);
    else
        FileCard(item, m_state).fillContextMenu(&menu, window());
    menu.exec(globalPos);
}

void FileTreeView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTreeView::currentChanged(current, previous);
    if (m_keyboardMove)
        revealCurrent();
}

void FileTreeView::focusInEvent(QFocusEvent* event) {
    // Only Tab brings the focused row into sight. A click must not move the
    // list under the pointer between press and release (the press would land
    // on another row, and the click be lost), and the focus coming back from a
    // dialog or another pane must not undo the user's scrolling.
    const bool fromKeyboard =
        event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    m_keyboardMove = fromKeyboard;
    QTreeView::focusInEvent(event);
    m_keyboardMove = false;
    if (fromKeyboard)
        revealCurrent();
}

bool FileTreeView::revealPath(const QString& path) {
    const QModelIndex index = m_model->indexOfPath(path);
    if (!index.isValid())
        return false;
    for (QModelIndex folder = index.parent(); folder.isValid(); folder = folder.parent()) {
        if (const FileItem* item = itemAt(folder);
            item && m_state->collapsedFolders().contains(item->id))
            m_state->toggleFolder(item->id);
    }
    setCurrentIndex(index);
    settleSidebarLayout();
    scrollToRow(index);
    return true;
}

void FileTreeView::settleSidebarLayout() {
    // The rows that just came (a rescan, an opened folder) reach the sidebar's
    // list through layout requests posted up the chain of widgets, and the
    // scroll area sizes the list only at the end of it. Waiting for those
    // would scroll to a row past the end of a list not yet grown (and a file
    // made from a sheet is rescanned while the sheet handles its key, when
    // the posted requests can wait for an unrelated event): the chain is laid
    // out here, bottom up.
    QScrollArea* area = nullptr;
    for (QWidget* ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        area = qobject_cast<QScrollArea*>(ancestor);
        if (area && area->widget() && area->widget()->isAncestorOf(this))
            break;
        area = nullptr;
    }
    if (!area)
        return;
    for (QWidget* widget = parentWidget(); widget != area->viewport();
         widget = widget->parentWidget()) {
        if (QLayout* layout = widget->layout())
            layout->activate();
    }
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(area, &request);
}

void FileTreeView::revealCurrent() {
    const QModelIndex current = currentIndex();
    if (!current.isValid() || !hasFocus())
        return;
    scrollToRow(current);
}

void FileTreeView::scrollToRow(const QModelIndex& index) {
    // The sidebar scrolls, not this view: bring the row into its sight.
    const QRect row = visualRect(index);
    for (QWidget* ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(ancestor);
        if (!area || !area->widget() || !area->widget()->isAncestorOf(this))
            continue;
        const QPoint center = viewport()->mapTo(area->widget(), row.center());
        area->ensureVisible(center.x(), center.y(), 0, row.height() / 2 + 8);

        break;
    }
}

void FileTreeView::drawBranches(QPainter*, const QRect&, const QModelIndex&) const {
    // Folders show their own chevron; the indentation alone marks the depth.
}
