#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

// File operations on user folders. None of them follows a symbolic link where
// that could reach outside the folder the user chose: removal deletes a link
// itself, copying copies links as links. Errors come back as one readable line.
namespace fileops {

// Larger text files are refused rather than loaded into the editor.
inline constexpr qint64 maxTextFileSize = 16 * 1024 * 1024;

// Reads a whole file as strict UTF-8 (a byte-order mark is kept as U+FEFF, so a
// save writes it back). Fails on a missing file, a folder, a file over
// `maxSize` bytes and bytes that are not UTF-8.
std::optional<QString> readTextFile(const QString& path, QString* error,
                                    qint64 maxSize = maxTextFileSize);

// Writes through a temporary file that replaces the target only when complete.
bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error);
bool writeTextAtomically(const QString& path, const QString& text, QString* error);

// A name is a safe path component when it is not empty, not "." or "..", and
// holds no "/", "\" or NUL.
bool isSafeComponent(QStringView name);
// folder + "/" + name, or nothing when the name is not a safe component.
std::optional<QString> childPath(const QString& folder, const QString& name);

// Whether `path` is `folder` or lies below it, comparing whole path components
// of the cleaned paths ("/x/app" does not hold "/x/app2").
bool isSameOrInside(const QString& path, const QString& folder);

// Whether something exists at the path, without following a final symbolic link.
bool existsNoFollow(const QString& path);
// Whether the path is a folder (following links) / a symbolic link.
bool isFolder(const QString& path);
bool isSymLink(const QString& path);

// Removes a file, a symbolic link (never its target) or a folder with its contents.
bool removePath(const QString& path, QString* error);
// Copies a file or a folder recursively; symbolic links are copied as links.
// The destination must not exist.
bool copyPath(const QString& from, const QString& to, QString* error);
// Renames within one file system; fails when the destination exists.
bool movePath(const QString& from, const QString& to, QString* error);
// Creates the folder and any missing parents.
bool makeFolders(const QString& path, QString* error);

} // namespace fileops
