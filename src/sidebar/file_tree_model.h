#pragma once

#include "model/file_item.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QUuid>

#include <functional>
#include <memory>
#include <vector>

class EditorState;

// One project's file tree as an item model, for the sidebar's tree view. It
// copies the project's items when the state rescans them and rebuilds its
// index from that copy, so a FileItem pointer stays valid until the next
// reset. Whether a folder is expanded is not kept here: it lives in
// EditorState and the view follows it.
class FileTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Role {
        // The file's row text: "Memory File", "Folder", ... for screen readers.
        KindRole = Qt::UserRole + 1,
        IsDirectoryRole,
    };

    FileTreeModel(EditorState* state, const QUuid& projectId, QObject* parent = nullptr);
    ~FileTreeModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The item behind `index`; null for the root or an index of another model.
    const FileItem* item(const QModelIndex& index) const;
    QModelIndex indexOf(const QUuid& itemId) const;
    // The first item named `name`, depth first in list order.
    QModelIndex indexNamed(const QString& name) const;
    // The item at `path`, however the path is spelled.
    QModelIndex indexOfPath(const QString& path) const;
    // Items at every depth.
    int itemCount() const { return int(m_byId.size()); }

    // Re-reads the project's tree from the state.
    void reload();

private:
    struct Node;
    Node* nodeOf(const QModelIndex& index) const;
    // The first item `matches` accepts, depth first in list order, like the rows on screen.
    QModelIndex find(const std::function<bool(const FileItem&)>& matches) const;
    void build(Node* parent, const std::vector<FileItem>& items);

    EditorState* m_state;
    QUuid m_projectId;
    QList<FileItem> m_items;
    std::unique_ptr<Node> m_root;
    QHash<QUuid, Node*> m_byId;
};
