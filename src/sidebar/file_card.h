#pragma once

#include "model/file_item.h"
#include "sidebar/sidebar_row_style.h"

#include <QRectF>

class EditorState;
class QMenu;
class QPainter;
class QPalette;
class QWidget;

// The sidebar row of a file: a tinted tile with the kind's symbol, the name,
// the sidebar's type label, and a dot while it is the open file. A click opens
// it, or closes it when it is the open file; the menu reveals or deletes it.
class FileCard {
public:
    FileCard(const FileItem& item, EditorState* state);

    static constexpr int rowHeight = 44;

    const FileItem& item() const { return m_item; }
    FileRowStyle style() const { return fileRowStyle(m_item); }
    // The open file, decided by path: ids change with every scan.
    bool isSelected() const;

    void paint(QPainter& painter, const QRectF& row, const QPalette& palette, bool hovered) const;

    // A click on the row; asks first when unsaved changes would be dropped.
    void activate(QWidget* dialogParent) const;
    // "Show in File Manager" and "Delete File".
    void fillContextMenu(QMenu* menu, QWidget* dialogParent) const;
    // The delete confirmation (which, for the open file with unsaved changes,
    // says that they go too), then the deletion. False when cancelled or when
    // the deletion failed.
    bool deleteWithConfirmation(QWidget* dialogParent) const;

    // "Delete notes.md?" with "Delete" and "Cancel"; true for Delete.
    static bool confirmDeletion(const QString& fileName, QWidget* parent, bool dropsEdits = false);

private:
    FileItem m_item;
    EditorState* m_state;
};
