/*
 * Presents one project's file items as a single-column Qt tree model. reload takes the state's
 * list for the project into m_items, then walks each item's children depth first, making a Node
 * per item that records its FileItem, its parent and its row and is also filed by id in m_byId.
 * Every QModelIndex carries its Node as the internal pointer, so Nodes and the FileItem pointers
 * they hold last only until the next reset, which the state's projectFileItemsChanged signal
 * triggers. Lookups by id go through the hash; lookups by name or path walk the tree in screen
 * order.
 */
#include "sidebar/file_tree_model.h"

#include "platform/text.h"
#include "sidebar/sidebar_row_style.h"
#include "workspace/editor_state.h"

#include <QDir>

// A tree node; only the root has a null item. row is the node's place among its parent's children,
// which parent() needs to rebuild the parent's index.
struct FileTreeModel::Node {
    const FileItem* item = nullptr;
    Node* parent = nullptr;
    int row = 0;
    std::vector<std::unique_ptr<Node>> children;
};

FileTreeModel::FileTreeModel(EditorState* state, const QUuid& projectId, QObject* parent)
    : QAbstractItemModel(parent)
    , m_state(state)
    , m_projectId(projectId)
    , m_root(std::make_unique<Node>()) {
    connect(m_state, &EditorState::projectFileItemsChanged, this, &FileTreeModel::reload);
    reload();
}

FileTreeModel::~FileTreeModel() = default;

void FileTreeModel::reload() {
    // The reset begins before anything is cleared, so views drop indexes whose Node pointers are
    // about to dangle.
    beginResetModel();
    m_byId.clear();
    m_root = std::make_unique<Node>();
    m_items = m_state->fileItems(m_projectId);
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        auto node = std::make_unique<Node>();
        // Top-level items point into m_items, which must stay unchanged until the next reload for
        // these pointers to hold.
        node->item = &m_items[i];
        node->parent = m_root.get();
        node->row = int(i);
        // insert replaces an existing key, so with a duplicate id the item met later in the walk
        // wins the lookup.
        m_byId.insert(node->item->id, node.get());
        if (node->item->children)
            build(node.get(), *node->item->children);
        m_root->children.push_back(std::move(node));
    }
    endResetModel();
}

// The same steps as reload's loop, for a nested list; each node is filed in the hash before its
// own children, so the hash ends up in pre-order.
void FileTreeModel::build(Node* parent, const std::vector<FileItem>& items) {
    for (size_t i = 0; i < items.size(); ++i) {
        auto node = std::make_unique<Node>();
        node->item = &items[i];
        node->parent = parent;
        node->row = int(i);
        m_byId.insert(node->item->id, node.get());
        if (node->item->children)
            build(node.get(), *node->item->children);
        parent->children.push_back(std::move(node));
    }
}

FileTreeModel::Node* FileTreeModel::nodeOf(const QModelIndex& index) const {
    // An invalid index, or one from another model, stands for the root, so rowCount() with no
    // parent counts the top-level items.
    if (!index.isValid() || index.model() != this)
        return m_root.get();
    return static_cast<Node*>(index.internalPointer());
}

QModelIndex FileTreeModel::index(int row, int column, const QModelIndex& parent) const {
    const Node* node = nodeOf(parent);
    if (column != 0 || row < 0 || row >= int(node->children.size()))
        return {};
    return createIndex(row, 0, node->children[size_t(row)].get());
}

QModelIndex FileTreeModel::parent(const QModelIndex& child) const {
    const Node* node = nodeOf(child);
    // Top-level items sit under the invalid index, not under an index of the root.
    if (node == m_root.get() || node->parent == m_root.get())
        return {};
    return createIndex(node->parent->row, 0, node->parent);
}

int FileTreeModel::rowCount(const QModelIndex& parent) const {
    if (parent.column() > 0)
        return 0;
    return int(nodeOf(parent)->children.size());
}

int FileTreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

const FileItem* FileTreeModel::item(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return nodeOf(index)->item;
}

QModelIndex FileTreeModel::indexOf(const QUuid& itemId) const {
    Node* node = m_byId.value(itemId);
    return node ? createIndex(node->row, 0, node) : QModelIndex();
}

QModelIndex FileTreeModel::indexNamed(const QString& name) const {
    return find([&name](const FileItem& item) { return item.name == name; });
}

QModelIndex FileTreeModel::indexOfPath(const QString& path) const {
    const QString wanted = QDir::cleanPath(path);
    // Both sides are cleaned, so "a//b/./c" and "a/b/c" match.
    return find([&wanted](const FileItem& item) { return QDir::cleanPath(item.path()) == wanted; });
}

QModelIndex FileTreeModel::find(const std::function<bool(const FileItem&)>& matches) const {
    std::vector<const Node*> pending;
    // Children are pushed in reverse so the first one pops first: with A and B, B then A is
    // pushed, A pops and its children go on top of B, giving the on-screen order.
    for (auto it = m_root->children.rbegin(); it != m_root->children.rend(); ++it)
        pending.push_back(it->get());
    while (!pending.empty()) {
        const Node* node = pending.back();
        pending.pop_back();
        if (matches(*node->item))
            return createIndex(node->row, 0, const_cast<Node*>(node));
        for (auto it = node->children.rbegin(); it != node->children.rend(); ++it)
            pending.push_back(it->get());
    }
    return {};
}

QVariant FileTreeModel::data(const QModelIndex& index, int role) const {
    const FileItem* file = item(index);
    if (!file)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return textutil::shownName(file->name);
    case KindRole:
    case Qt::AccessibleDescriptionRole: {
        if (file->isDirectory)
            return tr("Folder");
        // A file whose style gives no type label falls back to "File".
        const QString label = fileRowStyle(*file).typeLabel;
        return label.isEmpty() ? tr("File") : label;
    }
    case IsDirectoryRole:
        return file->isDirectory;
    default:
        return {};
    }
}

Qt::ItemFlags FileTreeModel::flags(const QModelIndex& index) const {
    if (!item(index))
        return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Non-folders are marked as never having children, so the view shows no expander for them.
    return item(index)->isDirectory ? flags : flags | Qt::ItemNeverHasChildren;
}
