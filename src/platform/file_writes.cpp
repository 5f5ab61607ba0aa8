#include "platform/file_writes.h"

#include "platform/file_errors.h"
#include "platform/file_names.h"
#include "platform/file_replace.h"

#include <QSaveFile>

#include <unistd.h>

#include <cerrno>

namespace fs = std::filesystem;

namespace fileops {

namespace {

// The one write path. `shownName` is the name the user knows, also when the
// bytes go to a temporary file first.
bool writeThroughSaveFile(const QString& path, const QByteArray& data, const QString& shownName,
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

bool hasRoomBeside(const QString& path, qint64 bytes, QString* error) {
    const QString probe = temporarySibling(path);
    const bool written =
        writeThroughSaveFile(probe, QByteArray(qsizetype(bytes), '\n'), displayName(path), error);
    std::error_code ec;
    fs::remove(toPath(probe), ec);
    return written;
}

} // namespace fileops
