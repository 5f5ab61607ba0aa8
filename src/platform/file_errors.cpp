/*
 * Holds helpers that the file operations share: they turn paths into the system's bytes and back
 * through QFile's name encoding, and they build one-line error messages. A message is stored only
 * when the caller passes a place for it.
 */
#include "platform/file_errors.h"

#include "platform/text.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace fs = std::filesystem;

namespace fileops {

fs::path toPath(const QString& path) {
    return fs::path(QFile::encodeName(path).toStdString());
}

QString fromPath(const fs::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

// A path that ends in "/" has an empty file name, so the whole path is shown instead, e.g.
// "/x/app/".
QString displayName(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    return textutil::shownName(name.isEmpty() ? path : name);
}

QString systemReason(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

// A null `error` means the caller wants no message, and it is dropped.
void setError(QString* error, const QString& message) {
    if (error)
        *error = message;
}

void setError(QString* error, const QString& what, const QString& path, const std::error_code& ec) {
    setError(error, QStringLiteral("%1 “%2”: %3")
                        .arg(what, displayName(path), QString::fromLocal8Bit(ec.message())));
}

// It returns nothing when the entry is missing, when it is not a regular file, or when access()
// allows writing. The message holds the full path rather than the display name.
std::optional<QString> unwritableFile(const QString& path, bool followLink) {
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if ((followLink ? ::stat(name.constData(), &status) : ::lstat(name.constData(), &status)) !=
            0 ||
        !S_ISREG(status.st_mode) || ::access(name.constData(), W_OK) == 0)
        return std::nullopt;
    // In QSaveFile's own words, so a long name fails as a short one does.
    return QCoreApplication::translate("QSaveFile", "Existing file %1 is not writable").arg(path);
}

QString kindOf(mode_t mode) {
    if (S_ISFIFO(mode))
        return QStringLiteral("a named pipe");
    // Character and block devices share one wording, and any other kind that is not regular,
    // folders included, gets the generic text.
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("not a regular file");
}

} // namespace fileops
