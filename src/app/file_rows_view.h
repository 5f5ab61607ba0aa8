#pragma once

#include "app/create_actions.h"
#include "model/file_item.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QSet>
#include <QUuid>
#include <QWidget>

#include <variant>

class EditorState;
class FileCard;
class FolderCard;
class QVariantAnimation;

// The file tree of one project card: a FolderCard row for each folder, with its
// children indented below while it is expanded, and a FileCard row for each
// file. The rows are drawn, not built as widgets, so a card with a thousand
// files costs a thousand small records and paints only what is on screen.
class FileRowsView : public QWidget {
    Q_OBJECT
public:
    FileRowsView(EditorState* state, const QUuid& projectId, CreateActions create = {},
                 QWidget* parent = nullptr);
    ~FileRowsView() override;

    static constexpr int topLevelSpacing = 6;
    static constexpr int nestedSpacing = 4;
    static constexpr int indent = 16;

    // One placed row, in this widget's coordinates.
    struct Row {
        const FileItem* item = nullptr;
        int depth = 0;
        QRectF rect;
        // Rows inside a folder that is opening or closing are cut to this and faded.
        QRectF clip;
        qreal opacity = 1.0;
    };
    const QList<Row>& rows() const { return m_rows; }
    // The row whose item has `name` (the first such); null when none shows.
    const Row* rowNamed(const QString& name) const;
    bool isEmpty() const { return m_items.isEmpty(); }

    // Re-reads the project's tree from the state.
    void reload();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    qreal expansion(const FileItem& folder) const;
    qreal measure(const std::vector<FileItem>& items) const;
    void place(const QList<FileItem>& top);
    void placeChildren(const std::vector<FileItem>& items, int depth, qreal& y, int spacing,
                       const QRectF& clip, qreal opacity);
    void placeRow(const FileItem& item, int depth, qreal& y, const QRectF& clip, qreal opacity);
    void relayout();
    void followCollapsedFolders();
    int rowAt(const QPointF& pos) const;
    void setHoveredRow(int index);

    EditorState* m_state;
    CreateActions m_create;
    QUuid m_projectId;
    QList<FileItem> m_items;
    QList<Row> m_rows;
    qreal m_contentHeight = 0;
    int m_hovered = -1;
    int m_pressed = -1;
    // Folders opening or closing: their progress, 0 closed to 1 open.
    QHash<QUuid, qreal> m_progress;
    QHash<QUuid, QPointer<QVariantAnimation>> m_animations;
    QSet<QUuid> m_collapsedSeen;
};
