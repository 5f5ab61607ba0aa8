#include "platform/file_writes.h"

#include "platform/file_errors.h"
#include "platform/file_names.h"
#include "platform/file_replace.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace fs = std::filesystem;

namespace fileops {

namespace {

// Writes through QSaveFile. `shownName` is the name the user knows, also when
// the bytes go to a temporary file first.
bool commitSaveFile(const QString& path, const QByteArray& data, const QString& shownName,
                    QString* error) {
    const auto fail = [&](const QString& reason) {
        setError(error,
                 QStringLiteral("The file “%1” couldn’t be saved: %2").arg(shownName, reason));
        return false;
    };
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    errno = 0;
    if (file.write(data) != data.size()) {
        const int code = errno;
        const QString reason = code != 0 ? systemReason(code) : file.errorString();
        file.cancelWriting();
        return fail(reason);
    }
    // QSaveFile buffers small writes, and commit() replaces the target even
    // when its final flush fails: flush and sync here, so a full disk fails
    // the save instead of truncating the file.
    errno = 0;
    if (!file.flush()) {
        const int code = errno;
        // Qt may lose the reason on the way ("Unknown error"); the system kept it.
        const QString reason = code != 0 ? systemReason(code) : file.errorString();
        file.cancelWriting();
        return fail(reason);
    }
    if (::fsync(file.handle()) != 0) {
        const int code = errno;
        file.cancelWriting();
        return fail(systemReason(code));
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

// QSaveFile puts a new file in the place of an old one through a sibling named
// after it with ".XXXXXX" added. For a name within that many bytes of what
// the folder allows, that sibling cannot be made and the save fails
// ("Unknown error").
constexpr qsizetype saveFileSiblingBytes = 7;

// The file a save through `path` writes: QSaveFile follows links this way
// (and writes the link itself when they go round in a loop).
QString savedFile(const QString& path) {
    QFileInfo info(path);
    int depth = 128;
    while (--depth && info.isSymLink())
        info.setFile(info.symLinkTarget());
    return depth > 0 ? info.filePath() : path;
}

// Such a file is written under a short generated name beside it (one that
// recovery removes should a crash leave it) and renamed into its place, with
// the permissions of the file it replaces.
bool writeUnderShortName(const QString& target, const QByteArray& data, const QString& shownName,
                         QString* error) {
    const WorkInProgress work;
    if (work.refused()) {
        setError(
            error,
            QStringLiteral("The file “%1” couldn’t be saved: %2").arg(shownName, *work.refused()));
        return false;
    }
    const QString temporary = temporarySibling(target);
    if (!commitSaveFile(temporary, data, shownName, error))
        return false;
    std::error_code ec;
    const fs::file_status old = fs::status(toPath(target), ec);
    if (fs::exists(old))
        fs::permissions(toPath(temporary), old.permissions(), ec);
    fs::rename(toPath(temporary), toPath(target), ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(toPath(temporary), ignored);
        setError(error, QStringLiteral("The file “%1” couldn’t be saved: %2")
                            .arg(shownName, QString::fromLocal8Bit(ec.message())));
        return false;
    }
    return true;
}

// The one write path.
bool writeThroughSaveFile(const QString& path, const QByteArray& data, const QString& shownName,
                          QString* error) {
    const QFileInfo target(savedFile(path));
    if (QFile::encodeName(target.fileName()).size() + saveFileSiblingBytes <=
        nameByteLimit(target.path()))
        return commitSaveFile(path, data, shownName, error);
    // QSaveFile refuses a file the user may not write before anything else;
    // the rename into its place would not.
    if (const std::optional<QString> refused = unwritableFile(path, true)) {
        setError(error,
                 QStringLiteral("The file “%1” couldn’t be saved: %2").arg(shownName, *refused));
        return false;
    }
    return writeUnderShortName(target.filePath(), data, shownName, error);
}

} // namespace

bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error) {
    return writeThroughSaveFile(path, data, displayName(path), error);
}

bool writeTextAtomically(const QString& path, const QString& text, QString* error) {
    return writeFileAtomically(path, text.toUtf8(), error);
}

bool replaceFileAtomically(const QString& path, const QByteArray& data, QString* error) {
    // QSaveFile writes through a link; a regular file (or nothing) at the path
    // keeps its permissions that way.
    if (!isSymLink(path))
        return writeThroughSaveFile(path, data, displayName(path), error);
    // A rename replaces the link itself, never what it points to.
    const WorkInProgress work;
    if (work.refused()) {
        setError(error, QStringLiteral("The file “%1” couldn’t be saved: %2")
                            .arg(displayName(path), *work.refused()));
        return false;
    }
    const QString temporary = temporarySibling(path);
    if (!writeThroughSaveFile(temporary, data, displayName(path), error))
        return false;
    std::error_code ec;
    fs::rename(toPath(temporary), toPath(path), ec);
    if (ec) {
        fs::remove(toPath(temporary), ec);
        setError(error, QStringLiteral("The file “%1” couldn’t be saved: %2")
                            .arg(displayName(path), QString::fromLocal8Bit(ec.message())));
        return false;
    }
    return true;
}

bool replaceTextAtomically(const QString& path, const QString& text, QString* error) {
    return replaceFileAtomically(path, text.toUtf8(), error);
}

int roomBeside(const QString& path, qint64 bytes) {
    // The blocks are reserved, not written: no copy of the bytes is made and
    // nothing waits for the disk. The system refuses the reservation as it
    // would the write: no space left, a file size limit, a quota. The file
    // has no name where the file system allows, so that a crash cannot leave
    // it behind.
    int fd = ::open(QFile::encodeName(QFileInfo(path).path()).constData(),
                    O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    QByteArray probe;
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        probe = QFile::encodeName(temporarySibling(path));
        fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    }
    int code = fd < 0 ? errno : 0;
    if (fd >= 0) {
        if (bytes > 0)
            code = ::posix_fallocate(fd, 0, off_t(bytes));
        ::close(fd);
        if (!probe.isEmpty())
            ::unlink(probe.constData());
    }
    return code;
}

bool hasRoomBeside(const QString& path, qint64 bytes, QString* error) {
    const int code = roomBeside(path, bytes);
    if (code == 0)
        return true;
    setError(error, QStringLiteral("The file “%1” couldn’t be saved: %2")
                        .arg(displayName(path), systemReason(code)));
    return false;
}

} // namespace fileops
