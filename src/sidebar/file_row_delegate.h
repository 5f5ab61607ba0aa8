#pragma once

#include <QStyledItemDelegate>

class EditorState;

// Paints the sidebar's rows with FolderCard and FileCard, keeping their look:
// tiles, kind labels, the open file's dot and tint, the hover wash, and a
// focus ring on the row the keyboard stands on. Each row's height holds the
// gap above it, so the rows keep their spacing inside a plain tree view.
class FileRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit FileRowDelegate(EditorState* state, QObject* parent = nullptr);

    static constexpr int topLevelSpacing = 6;
    static constexpr int nestedSpacing = 4;
    // The space above the row of `index`; none above the first of a list.
    static int gapAbove(const QModelIndex& index);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    EditorState* m_state;
};
