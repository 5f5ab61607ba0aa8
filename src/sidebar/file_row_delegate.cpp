/*
 * Paints each sidebar row by building a throwaway FolderCard or FileCard for its index, and sizes
 * rows so the spacing lies inside each row's own rect. paint and sizeHint share gapAbove, so the
 * card is drawn below the gap that sizeHint added to the height.
 */
#include "sidebar/file_row_delegate.h"

#include "sidebar/file_card.h"
#include "sidebar/file_tree_model.h"
#include "sidebar/folder_card.h"
#include "ui/focus_ring.h"
#include "ui/glass.h"

#include <QPainter>
#include <QTreeView>

FileRowDelegate::FileRowDelegate(EditorState* state, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_state(state) {}

int FileRowDelegate::gapAbove(const QModelIndex& index) {
    if (index.row() == 0)
        return 0;
    // Row 0 under any parent gets no gap, not just the list's first row; nested rows use the
    // smaller spacing.
    return index.parent().isValid() ? nestedSpacing : topLevelSpacing;
}

void FileRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    const auto* model = qobject_cast<const FileTreeModel*>(index.model());
    const FileItem* item = model ? model->item(index) : nullptr;
    // Indexes that are not from a FileTreeModel, or that have no item, paint nothing.
    if (!item)
        return;
    const QRectF row = QRectF(option.rect).adjusted(0, gapAbove(index), 0, 0);
    const bool hovered = option.state.testFlag(QStyle::State_MouseOver);
    if (item->isDirectory) {
        const auto* view = qobject_cast<const QTreeView*>(option.widget);
        // Without a tree view as the widget, the folder is painted collapsed.
        const bool expanded = view && view->isExpanded(index);
        FolderCard(*item, m_state).paint(*painter, row, option.palette, hovered, expanded ? 1 : 0);
    } else {
        FileCard(*item, m_state).paint(*painter, row, option.palette, hovered);
    }
    if (option.state.testFlag(QStyle::State_HasFocus) && option.widget &&
        showsFocusRing(option.widget))
        paintFocusRing(*painter, roundedPath(row.adjusted(1, 1, -1, -1), 8), option.palette);
}

QSize FileRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
    const bool folder = index.data(FileTreeModel::IsDirectoryRole).toBool();
    return {100, (folder ? FolderCard::rowHeight : FileCard::rowHeight) + gapAbove(index)};
}
