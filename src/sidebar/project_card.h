#pragma once

#include "model/project.h"
#include "questions/create_actions.h"

#include <QWidget>

class Badge;
class EditorState;
class ElidedLabel;
class FileTreeView;
class QFrame;
class QLabel;
class QMenu;
class SymbolButton;
class SymbolTile;

// One project in the sidebar: a header with the folder tile, the name, the
// "Active" badge and the file count, buttons to refresh, remove and collapse,
// and below it the project's file rows. A click on the header makes the
// project active (or no project, when it already was); so do Space and
// Return while the header has the keyboard focus. Refresh and remove show
// while the pointer is over the card or the focus is inside it, where the
// card is wide enough for them; the card's menu holds both at any width.
class ProjectCard : public QWidget {
    Q_OBJECT
public:
    ProjectCard(const Project& project, EditorState* state, CreateActions create = {},
                QWidget* parent = nullptr);

    const Project& project() const { return m_project; }
    void setProject(const Project& project);

    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    bool isHovered() const { return m_hovered; }
    bool isActive() const;

    // "12 files", "1 file": the entries at the project's top level.
    static QString fileCountText(qsizetype count);
    // `name`, or the folder's last path component when the name is empty.
    QString displayName() const;

    QWidget* header() const { return m_header; }
    SymbolTile* tile() const { return m_tile; }
    ElidedLabel* nameLabel() const { return m_name; }
    Badge* activeBadge() const { return m_badge; }
    QLabel* countLabel() const { return m_count; }
    SymbolButton* refreshButton() const { return m_refresh; }
    SymbolButton* removeButton() const { return m_remove; }
    SymbolButton* expandButton() const { return m_expand; }
    FileTreeView* rowsView() const { return m_rows; }

    // The card's menu, for the context menu and the tests.
    void fillContextMenu(QMenu* menu);
    // Removes the project at once, after the unsaved-changes question when the
    // open file lies in it.
    void removeProject();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void refreshRows();
    void setHovered(bool hovered);
    void refreshConcealed();
    bool hasRoomForControls();
    void openMenuFromKeyboard();

    Project m_project;
    EditorState* m_state;
    CreateActions m_create;
    bool m_expanded = true;
    bool m_hovered = false;
    bool m_headerPressed = false;
    QWidget* m_header;
    SymbolTile* m_tile;
    ElidedLabel* m_name;
    Badge* m_badge;
    QLabel* m_count;
    SymbolButton* m_refresh;
    SymbolButton* m_remove;
    SymbolButton* m_expand;
    QFrame* m_divider;
    QWidget* m_rowsHolder;
    FileTreeView* m_rows;
};
