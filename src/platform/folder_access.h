#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// A saved project remembers its folder as a bookmark: bytes that record the
// folder's path and identity (device and inode). Resolving checks that the
// folder still exists; it is stale when another folder now stands at that path.
// "Access" means the folder can be read and listed.
namespace folderaccess {

struct Resolved {
    QString path;
    bool isStale = false;
};

std::optional<QByteArray> makeBookmark(const QString& folderPath, QString* error);
std::optional<Resolved> resolve(const QByteArray& bookmark, QString* error);

bool startAccess(const QString& folderPath);
void stopAccess(const QString& folderPath);

} // namespace folderaccess
