#pragma once

#include <QByteArray>
#include <QString>

// Writing files in user folders. Errors come back as one readable line that
// names the system's reason ("No space left on device").
namespace fileops {

// Both writers go through a temporary file in the target's folder. Every byte
// is flushed and synced to disk and checked before the temporary file takes the
// target's place, so a full disk or a file size limit fails the write, names the
// reason ("No space left on device") and leaves the old file byte-identical.

// Saving a file the user opened: a symbolic link at `path` is followed, and its
// target is written (that is the file the user opened). Permissions are kept.
bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error);
bool writeTextAtomically(const QString& path, const QString& text, QString* error);

// Creating or replacing a file: what stands at `path` is replaced. A symbolic
// link there is replaced by the new file; its target is never written, so a
// link pointing out of the project cannot carry the write elsewhere.
bool replaceFileAtomically(const QString& path, const QByteArray& data, QString* error);
bool replaceTextAtomically(const QString& path, const QString& text, QString* error);

// Whether a file of `bytes` bytes can be written beside `path` now: room for
// one is reserved in its folder and given back. When it cannot, `error` names
// the system's reason as a failed save of `path`.
bool hasRoomBeside(const QString& path, qint64 bytes, QString* error);
// The same check, giving the system's error number (0: there is room).
int roomBeside(const QString& path, qint64 bytes);

} // namespace fileops
