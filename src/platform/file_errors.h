#pragma once

#include <QString>

#include <sys/types.h>

#include <filesystem>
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
// What a non-regular file is, for the message that refuses it ("a named pipe").
QString kindOf(mode_t mode);

} // namespace fileops
