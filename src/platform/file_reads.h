#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Reading files from user folders. Errors come back as one readable line that
// names the system's reason.
namespace fileops {

// Larger text files are refused rather than loaded into the editor.
inline constexpr qint64 maxTextFileSize = 16 * 1024 * 1024;

// What a file looked like when it was read: enough to tell at save time
// whether another program changed it since.
struct FileStamp {
    qint64 size = 0;
    QByteArray hash; // SHA-256 of the content
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// Reads a file's bytes. Only a regular file is read (after following links): a
// FIFO would block for ever and a device such as /dev/zero never ends, so both
// are refused, as is anything over `maxSize` bytes. The type is checked before
// the file is opened: nothing but a regular file is ever opened. At most `maxSize` + 1 bytes
// are ever read, whatever the file claims its size is.
std::optional<QByteArray> readRegularFile(const QString& path, QString* error, qint64 maxSize,
                                          FileStamp* stamp = nullptr);

// Reads a whole file as strict UTF-8 (a byte-order mark is kept as U+FEFF, so a
// save writes it back). Fails on a missing file, a folder or other non-regular
// file, a file over `maxSize` bytes and bytes that are not UTF-8. `stamp`, when
// given, receives what was read for a later hasChangedSince.
std::optional<QString> readTextFile(const QString& path, QString* error,
                                    qint64 maxSize = maxTextFileSize, FileStamp* stamp = nullptr);

// Whether the file at `path` is no longer what `stamp` recorded: its content
// changed, or it vanished or cannot be read. The content is always compared,
// whatever the size and modification time say; a file that was only touched
// (same bytes, new time) has not changed.
bool hasChangedSince(const QString& path, const FileStamp& stamp);
// The stamp of a file just written with `content`; nothing when it cannot be read.
std::optional<FileStamp> stampOf(const QString& path, const QByteArray& content);

} // namespace fileops
