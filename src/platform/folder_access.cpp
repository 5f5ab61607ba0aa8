/*
 * Saves a folder as a compact JSON bookmark holding its path and its device and inode numbers, and
 * turns such a bookmark back into a path. makeBookmark and resolve both get the numbers from
 * identityOf. resolve marks the result stale when the numbers now found at the path differ from
 * the stored ones. startAccess only checks that the folder can be read and entered.
 */
#include "platform/folder_access.h"

#include "platform/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace folderaccess {

namespace {

struct Identity {
    qint64 device = 0;
    qint64 inode = 0;
};

// stat follows a symbolic link, so a link to a folder is identified by the folder it leads to; the
// error names only the last part of the path.
std::optional<Identity> identityOf(const QString& path, QString* error) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        if (error) {
            // errno is read before any string is built, since building one may change it.
            const int code = errno;
            *error = QStringLiteral("The folder “%1” couldn’t be found: %2")
                         .arg(textutil::shownName(QFileInfo(path).fileName()),
                              QString::fromLocal8Bit(std::strerror(code)));
        }
        return std::nullopt;
    }
    return Identity{qint64(st.st_dev), qint64(st.st_ino)};
}

} // namespace

std::optional<QByteArray> makeBookmark(const QString& folderPath, QString* error) {
    const auto identity = identityOf(folderPath, error);
    if (!identity)
        return std::nullopt;
    QJsonObject object;
    object.insert(QStringLiteral("path"), folderPath);
    // The numbers are kept as decimal strings, and resolve compares them as strings, so no large
    // inode is rounded on its way through JSON.
    object.insert(QStringLiteral("device"), QString::number(identity->device));
    object.insert(QStringLiteral("inode"), QString::number(identity->inode));
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<Resolved> resolve(const QByteArray& bookmark, QString* error) {
    const QJsonDocument document = QJsonDocument::fromJson(bookmark);
    const QJsonObject object = document.object();
    const QString path = object.value(QStringLiteral("path")).toString();
    if (!document.isObject() || path.isEmpty() || !QDir::isAbsolutePath(path)) {
        if (error)
            *error = QStringLiteral("The bookmark data is damaged.");
        return std::nullopt;
    }
    const auto identity = identityOf(path, error);
    if (!identity)
        return std::nullopt;
    // A missing device or inode field reads as an empty string, which never matches a number, so
    // that bookmark resolves as stale instead of failing.
    const bool same =
        object.value(QStringLiteral("device")).toString() == QString::number(identity->device) &&
        object.value(QStringLiteral("inode")).toString() == QString::number(identity->inode);
    return Resolved{path, !same};
}

bool startAccess(const QString& folderPath) {
    const QFileInfo info(folderPath);
    // On a folder, executable means it can be entered; listing its contents needs that as well as
    // read permission.
    if (!info.isDir() || !info.isReadable() || !info.isExecutable())
        return false;
    QDir dir(folderPath);
    return dir.exists() && dir.isReadable();
}

void stopAccess(const QString&) {
    // Linux grants access by permissions alone: nothing is held between start and stop.
}

} // namespace folderaccess
