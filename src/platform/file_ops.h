#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>

// File operations on user folders. None of them follows a symbolic link where
// that could reach outside the folder the user chose: removal deletes a link
// itself, copying keeps only links that stay inside the copy. Errors come back
// as one readable line that names the system's reason.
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

// --- reading -------------------------------------------------------------------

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

// --- writing -------------------------------------------------------------------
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

// --- swapping a new entry in -----------------------------------------------------

// A fresh hidden name in the same folder as `path` (".quillmere-new-" and a
// generated id), for building a file or a folder before replaceEntry swaps it
// in (same folder, so the swap is a rename).
QString temporarySibling(const QString& path);

// Puts the file or folder at `replacement` in the place of `target`, and retires
// `alsoReplaced`: other entries the new one stands in for (for instance the
// disabled copy of a rule). `replacement` should be a temporarySibling of
// `target`. At every moment `target` holds the old entry or the new one: the
// two are swapped in one step where the file system can, and elsewhere the old
// one is renamed aside under a name that records its own beside a generated
// id, so that finishInterruptedReplaces can put it back after a crash. On any
// failure before the new one is in, the old entries are put back: after a failed
// replace the old copy is whole, and `replacement` is left for the caller to
// remove. Once the new entry is in, the replace has succeeded; an old copy
// that cannot then be deleted is left under a hidden name, noted in the log
// and removed by the next finishInterruptedReplaces of its folder.
bool replaceEntry(const QString& replacement, const QString& target, QString* error,
                  const QStringList& alsoReplaced = {});

// Whether a name listed in a folder was left there by a replace or a
// temporary copy: ".quillmere-old-<id>-<name>" or ".quillmere-new-<id>", with
// the generated id only this app writes there. Any other name, whatever its
// prefix, is the user's.
bool isReplaceLeftover(QStringView name);

// Finishes or rolls back the replaces a crash interrupted in `folder`: an old
// entry set aside (".quillmere-old-<id>-<name>") gets its name back when that
// name is free, and is removed when the name holds an entry again; every
// ".quillmere-new-<id>" entry (a copy being built, or an old copy on its way
// out) is removed. Entries that isReplaceLeftover does not recognise are never
// touched. Each step is logged. Scans call it when their listing shows a
// leftover, before they read the folder.
void finishInterruptedReplaces(const QString& folder);

// For tests: what a crash in the middle of replaceEntry leaves. `beforeStep`
// is called with the name of each step just before it is taken (a test ends
// the process there); `canExchange` false takes the path of file systems that
// cannot swap two entries in one step. An empty seam restores the normal run.
struct ReplaceSeam {
    std::function<void(QStringView step)> beforeStep;
    bool canExchange = true;
};
void setReplaceSeam(ReplaceSeam seam);

// Whether a file of `bytes` bytes can be written beside `path` now: one is
// written in its folder, synced to disk and removed again. When it cannot,
// `error` names the system's reason as a failed save of `path`.
bool hasRoomBeside(const QString& path, qint64 bytes, QString* error);

// --- names and places ------------------------------------------------------------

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

// Whether something exists at the path, without following a final symbolic link.
bool existsNoFollow(const QString& path);
// Whether the path is a folder (following links) / a symbolic link.
bool isFolder(const QString& path);
bool isSymLink(const QString& path);

// --- whole entries -----------------------------------------------------------------

// Removes a file, a symbolic link (never its target) or a folder with its contents.
bool removePath(const QString& path, QString* error);
// Copies a file or a folder recursively; the destination must not exist. A
// link inside the copied folder stays a link while it is relative and points
// inside the folder; any other link, and a `from` that is itself a link, is
// copied as what it points to, so the copy never dangles and is never shared
// with its source. Only regular files and folders are copied: a FIFO or a
// device fails the copy, and so does a link loop.
bool copyPath(const QString& from, const QString& to, QString* error);
// Renames within one file system; fails when the destination exists.
bool movePath(const QString& from, const QString& to, QString* error);
// Creates the folder and any missing parents.
bool makeFolders(const QString& path, QString* error);

} // namespace fileops
