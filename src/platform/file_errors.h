#pragma once

#include <QString>

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <system_error>

// What the file operations share: paths as the system spells them, and the
// one-line messages they fail with.
namespace fileops {

std::filesystem::path toPath(const QString& path);
QString fromPath(const std::filesystem::path& path);
// The name the user knows a path by: its last component, as it can be shown
// (textutil::shownName).
QString displayName(const QString& path);
QString systemReason(int code);
void setError(QString* error, const QString& message);
// "<what> “<name>”: <the system's reason>"
void setError(QString* error, const QString& what, const QString& path, const std::error_code& ec);
// QSaveFile's refusal of an existing file the user may not write ("Existing
// file <path> is not writable"), or nothing when `path` holds no such file. A
// write that renames a new file into the place of the old one must ask this
// first: the system lets the rename through, also over a file the user made
// read-only. `followLink`: whether a link at `path` stands for its target (a
// save writes the target) or for itself (a replace puts a new file in the
// link's place and never touches what it points to).
std::optional<QString> unwritableFile(const QString& path, bool followLink);
// What a non-regular file is, for the message that refuses it ("a named pipe").
QString kindOf(mode_t mode);

} // namespace fileops
