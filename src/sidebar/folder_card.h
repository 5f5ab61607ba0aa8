#pragma once

#include "model/file_item.h"
#include "sidebar/sidebar_row_style.h"

#include <QRectF>

struct CreateActions;
class EditorState;
class QMenu;
class QPainter;
class QPalette;
class QWidget;

// The sidebar row of a folder: its symbol and colour, its name and a chevron
// that points down while the folder is expanded. A click collapses or expands
// it (the state lives in EditorState, so every view agrees). The rows are
// drawn by FileRowsView; this class knows what one row shows and does.
class FolderCard {
public:
    FolderCard(const FileItem& item, EditorState* state);

    static constexpr int rowHeight = 32;

    const FileItem& item() const { return m_item; }
    FolderRowStyle style() const { return folderRowStyle(m_item.name); }
    bool isExpanded() const;

    // `expansion` turns the chevron: 0 upright, 1 a quarter turn (expanded).
    void paint(QPainter& painter, const QRectF& row, const QPalette& palette, bool hovered,
               qreal expansion) const;

    // A click on the row.
    void activate() const;
    // "Create MD File...", "Create Skill...", "Show in File Manager".
    void fillContextMenu(QMenu* menu, const CreateActions& create) const;

private:
    FileItem m_item;
    EditorState* m_state;
};
