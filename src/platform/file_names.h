#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

// Names of entries in user folders and where paths lead.
namespace fileops {

// The name of an entry listed from `folder`, as text. A name that is not valid
// UTF-8 would come back with U+FFFD in it and could then name a sibling, so
// such a name gives nothing, with a line in the log saying it was left out.
std::optional<QString> entryName(const QByteArray& raw, const QString& folder);
// The folder picker hands such a name over all the same, decoded: the first
// component of `path` that stands for a name on disk that is not valid UTF-8,
// or nothing when every component names its entry exactly.
std::optional<QString> undecodableComponent(const QString& path);

// A name is a safe path component when it is not empty, not "." or "..", and
// holds no "/", "\" or NUL.
bool isSafeComponent(QStringView name);
// folder + "/" + name, or nothing when the name is not a safe component.
std::optional<QString> childPath(const QString& folder, const QString& name);

// Whether `path` is `folder` or lies below it, comparing whole path components
// of the cleaned paths ("/x/app" does not hold "/x/app2").
bool isSameOrInside(const QString& path, const QString& folder);

// The longest name, in bytes of its UTF-8 form, that an entry of `folder` can
// have: what the folder's file system says, else NAME_MAX (255).
qsizetype nameByteLimit(const QString& folder);

// Whether something exists at the path, without following a final symbolic link.
bool existsNoFollow(const QString& path);
// Whether the path is a folder (following links) / a symbolic link.
bool isFolder(const QString& path);
bool isSymLink(const QString& path);

} // namespace fileops
