#pragma once

#include <QString>
#include <QtGlobal>

#include <filesystem>
#include <optional>
#include <system_error>

// Whole files and folders in user folders: removal deletes a link itself,
// copying keeps only links that stay inside the copy. Errors come back as one
// readable line that names the system's reason.
namespace fileops {

// Removes a file, a symbolic link (never its target) or a folder with its
// contents, as removeTree does.
bool removePath(const QString& path, QString* error);

// The mount a file or folder lies on (a link itself, never what it leads
// to): a folder that another file system, or a bind mount, is mounted on is
// of another mount than the folder that holds it.
struct Mount {
    quint64 id = 0; // the kernel's mount id; 0 where the kernel gives none
    quint64 device = 0;
    bool operator==(const Mount&) const = default;
};
std::optional<Mount> mountOf(const std::filesystem::path& path);

// Removes `path` (a link itself, never what it leads to) and, for a folder,
// everything in it that lies on the folder's own mount. What is mounted
// inside is another's (a share, a backup disk, a folder bound there), so it
// is left whole, with the folder it is mounted on, and said as EBUSY. Goes
// on past what it cannot remove; `ec` holds the first failure.
void removeTree(const std::filesystem::path& path, std::error_code& ec);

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
