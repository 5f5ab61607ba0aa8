#pragma once

#include <QString>

// Whole files and folders in user folders: removal deletes a link itself,
// copying keeps only links that stay inside the copy. Errors come back as one
// readable line that names the system's reason.
namespace fileops {

// Removes a file, a symbolic link (never its target) or a folder with its contents.
bool removePath(const QString& path, QString* error);
// Copies a file or a folder recursively; the destination must not exist. A
// link inside the copied folder stays a link while it is relative and points
// inside the folder; any other link, and a `from` that is itself a link, is
// copied as what it points to, so the copy never dangles and is never shared
// with its source. Only regular files and folders are copied: a FIFO or a
// device fails the copy, and so does a link loop.
bool copyPath(const QString& from, const QString& to, QString* error);
// Renames within one file system; fails when the destination exists.
bool movePath(const QString& from, const QString& to, QString* error);
// Creates the folder and any missing parents.
bool makeFolders(const QString& path, QString* error);

} // namespace fileops
