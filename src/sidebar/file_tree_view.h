#pragma once

#include "questions/create_actions.h"
#include "ui/menu_keys.h"

#include <QTreeView>
#include <QUuid>

class EditorState;
class FileRowDelegate;
class FileTreeModel;
struct FileItem;

// The file tree of one project card. It is as tall as its rows (the sidebar
// scrolls, not the tree) and follows EditorState for the open file and for
// which folders are collapsed. Keys: arrows move, Left and Right collapse and
// expand, Return opens, Delete asks to delete, the Menu key and Shift+F10 open
// the row's menu, typing a name finds it. The sidebar scrolls to the focused
// row only after such a key (or Tab into the tree): a click, or the focus
// coming back from a dialog or another pane, leaves it where the user put it.
class FileTreeView : public QTreeView {
    Q_OBJECT
public:
    FileTreeView(EditorState* state, const QUuid& projectId, CreateActions create = {},
                 QWidget* parent = nullptr);

    static constexpr int indent = 16;

    FileTreeModel* fileModel() const { return m_model; }
    const FileItem* itemAt(const QModelIndex& index) const;
    bool isEmpty() const;
    // The rows on screen, top to bottom (items inside collapsed folders are not rows).
    QModelIndexList visibleRows() const;

    // Makes the row of the file at `path` current, opening the folders above
    // it, and brings it into the sidebar's sight. False when this tree does
    // not hold the file.
    bool revealPath(const QString& path);

    // What a click or Return does to a row.
    void activateRow(const QModelIndex& index, bool fromKeyboard = false);
    // The hover wash follows the row under the pointer after the list moved
    // beneath it (scrolling, a folder opening above).
    void refreshHover();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* event) override;
    void drawBranches(QPainter* painter, const QRect& rect,
                      const QModelIndex& index) const override;

private:
    void followCollapsedFolders();
    void afterReset();
    void fitHeight();
    void revealCurrent();
    // Lays out the sidebar's list around this view now, as it will be.
    void settleSidebarLayout();
    // Scrolls the sidebar around this view so that `index`'s row shows.
    void scrollToRow(const QModelIndex& index);
    void openMenu(const QModelIndex& index, const QPoint& globalPos);

    EditorState* m_state;
    CreateActions m_create;
    FileTreeModel* m_model;
    FileRowDelegate* m_delegate;
    int m_contentHeight = 0;
    bool m_following = false;
    MenuKeys m_menuKeys{this, [this](QContextMenuEvent* menu) { contextMenuEvent(menu); }};
    // A key is moving the current row: the sidebar follows it into sight.
    bool m_keyboardMove = false;
};
