#pragma once

#include "model/file_kind.h"
#include "platform/named_color.h"

#include <QString>
#include <QUrl>
#include <QUuid>

#include <optional>
#include <vector>

// One entry of a project's tree. Identity is `id` alone, which is new at every
// scan; code that asks "is this the open file?" compares paths instead.
struct FileItem {
    enum class FileType { folder, markdown, json, yaml, other };

    QUuid id;
    QUrl url;
    QString name;
    bool isDirectory = false;
    // A scanned folder's sorted entries (possibly empty); none for a file.
    std::optional<std::vector<FileItem>> children;

    bool operator==(const FileItem& other) const { return id == other.id; }

    QString path() const { return url.toLocalFile(); }
    FileType fileType() const;
    FileKind kind() const;
    QString iconName() const { return fileKindIconName(kind()); }
    NamedColor iconColor() const { return fileKindIconColor(kind()); }

    // A fresh item for the entry at `path` (new id, no children).
    static FileItem make(const QString& path);
};

// "Folder", "Markdown", "JSON", "YAML", "Other".
QString fileTypeDescription(FileItem::FileType type);

inline size_t qHash(const FileItem& item, size_t seed = 0) {
    return qHash(item.id, seed);
}
