/*
 * Implements the reading half of fileops. readRegularFile stats the path and refuses anything but
 * a regular file, then opens it non-blocking and checks again with fstat. It reads in 64 KiB
 * chunks, capped at maxSize + 1 bytes, and can fill a FileStamp with the size and SHA-256 of
 * exactly the bytes it returns. readTextFile decodes those bytes as strict UTF-8. hasChangedSince
 * and stampOf compare or build stamps against what is on disk.
 */
#include "platform/file_reads.h"

#include "platform/file_errors.h"

#include <QCryptographicHash>
#include <QFile>
#include <QLocale>
#include <QStringDecoder>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace fileops {

namespace {

// Gives size and limit in MB with one decimal, dropping a trailing ".0". When both round to the
// same text it switches to exact, grouped byte counts: 16,777,217 bytes against a 16 MiB limit
// both show "16.0", so the message reads "16,777,217 bytes; the limit is 16,777,216 bytes".
QString sizeAgainstLimit(qint64 size, qint64 limit) {
    constexpr double mb = 1024.0 * 1024.0;
    const QLocale locale = QLocale::c();
    const QString sizeText = QString::number(size / mb, 'f', 1);
    const QString limitText = QString::number(limit / mb, 'f', 1);
    if (sizeText != limitText) {
        const auto trimmed = [](QString text) {
            return text.endsWith(QStringLiteral(".0")) ? text.chopped(2) : text;
        };
        return QStringLiteral("%1 MB; the limit is %2 MB")
            .arg(trimmed(sizeText), trimmed(limitText));
    }
    QLocale grouped(QLocale::English);
    return QStringLiteral("%1 bytes; the limit is %2 bytes")
        .arg(grouped.toString(size), grouped.toString(limit));
}

QString tooLargeMessage(const QString& path, qint64 size, qint64 limit) {
    return QStringLiteral("The file “%1” is too large to open (%2).")
        .arg(displayName(path), sizeAgainstLimit(size, limit));
}

// A file descriptor that closes itself.
class Descriptor {
public:
    // Takes ownership of `fd`; a negative value, as from a failed open, is never closed.
    explicit Descriptor(int fd)
        : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // Copying is deleted so that each descriptor is closed exactly once.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

std::optional<QByteArray> readRegularFile(const QString& path, QString* error, qint64 maxSize,
                                          FileStamp* stamp) {
    const QByteArray native = QFile::encodeName(path);
    const auto cannotOpen = [&](int code) {
        if (code == ENOENT || code == ENOTDIR) {
            setError(error, QStringLiteral(
                                "The file “%1” couldn’t be opened because there is no such file.")
                                .arg(displayName(path)));
        } else {
            setError(error, QStringLiteral("The file “%1” couldn’t be opened: %2")
                                .arg(displayName(path), systemReason(code)));
        }
        return std::nullopt;
    };
    // What the entry is (after following links) is settled before it is
    // opened: opening a device can rewind a tape or hang up a line, and a
    // socket cannot be opened at all.
    struct stat before {};
    // stat follows links, so a link to a regular file passes and a link to a FIFO or device is
    // refused here.
    if (::stat(native.constData(), &before) != 0)
        return cannotOpen(errno);
    const auto refuseKind = [&](mode_t mode) {
        if (S_ISDIR(mode)) {
            setError(error, QStringLiteral("“%1” is a folder, not a file.").arg(displayName(path)));
        } else {
            setError(error, QStringLiteral(
                                "The file “%1” couldn’t be opened because it is %2, not a file.")
                                .arg(displayName(path), kindOf(mode)));
        }
        return std::nullopt;
    };
    if (!S_ISREG(before.st_mode))
        return refuseKind(before.st_mode);
    // Non-blocking, so that a FIFO swapped in since the check cannot hang the
    // open; what was opened is checked again below.
    const Descriptor fd(::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0)
        return cannotOpen(errno);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        const int code = errno;
        setError(error, QStringLiteral("The file “%1” couldn’t be opened: %2")
                            .arg(displayName(path), systemReason(code)));
        return std::nullopt;
    }
    // The entry may have been swapped between stat and open, so the kind of what was actually
    // opened is checked again.
    if (!S_ISREG(info.st_mode))
        return refuseKind(info.st_mode);
    // A file already known to be too large is refused before any byte is read.
    if (info.st_size > maxSize) {
        setError(error, tooLargeMessage(path, info.st_size, maxSize));
        return std::nullopt;
    }
    // Sized from the file, but never read past the limit: the size can grow
    // while reading.
    QByteArray bytes;
    // The extra byte leaves room for the one read that proves the file went past the limit.
    bytes.reserve(qsizetype(std::min<qint64>(info.st_size, maxSize) + 1));
    char chunk[64 * 1024];
    for (;;) {
        // Never asks for more than the limit allows plus one. With maxSize 100000 and 65536 bytes
        // held, wanted is 34465; once 100001 bytes are held, wanted is 0 and the loop stops.
        const qint64 wanted = std::min<qint64>(sizeof chunk, maxSize + 1 - bytes.size());
        if (wanted <= 0)
            break;
        const ssize_t got = ::read(fd.get(), chunk, size_t(wanted));
        if (got < 0) {
            const int code = errno;
            // A read cut short by a signal is retried rather than reported.
            if (code == EINTR)
                continue;
            setError(error, QStringLiteral("The file “%1” couldn’t be read: %2")
                                .arg(displayName(path), systemReason(code)));
            return std::nullopt;
        }
        // A read of zero bytes is the end of the file.
        if (got == 0)
            break;
        bytes.append(chunk, qsizetype(got));
    }
    // Having read maxSize + 1 bytes means the file grew past the limit while it was being read.
    if (bytes.size() > maxSize) {
        setError(error, tooLargeMessage(path, bytes.size(), maxSize));
        return std::nullopt;
    }
    if (stamp) {
        stamp->size = bytes.size();
        stamp->hash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    }
    return bytes;
}

std::optional<QString> readTextFile(const QString& path, QString* error, qint64 maxSize,
                                    FileStamp* stamp) {
    const std::optional<QByteArray> bytes = readRegularFile(path, error, maxSize, stamp);
    if (!bytes)
        return std::nullopt;
    // The whole buffer is decoded in one call, so no partial sequence is held over. A leading
    // byte-order mark stays in the text as U+FEFF.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom |
                                                     QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(*bytes);
    if (decoder.hasError()) {
        setError(error,
                 QStringLiteral(
                     "The file “%1” couldn’t be opened because it isn’t in UTF-8 text encoding.")
                     .arg(displayName(path)));
        return std::nullopt;
    }
    return text;
}

bool hasChangedSince(const QString& path, const FileStamp& stamp) {
    struct stat info {};
    // A missing entry, or one that is no longer a regular file, counts as changed.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return true;
    // A different size proves a change without reading the content.
    if (info.st_size != stamp.size)
        return true;
    // Same size and time prove nothing: a program that writes within the
    // time's resolution, or sets the time back, leaves both as they were.
    const std::optional<QByteArray> bytes = readRegularFile(path, nullptr, stamp.size);
    return !bytes || QCryptographicHash::hash(*bytes, QCryptographicHash::Sha256) != stamp.hash;
}

// The size comes from disk but the hash comes from `content`, so the file is not read back.
std::optional<FileStamp> stampOf(const QString& path, const QByteArray& content) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return FileStamp{qint64(info.st_size),
                     QCryptographicHash::hash(content, QCryptographicHash::Sha256)};
}

} // namespace fileops
