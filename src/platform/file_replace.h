#pragma once

#include "platform/lock_files.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>

// Swapping a new file or folder in for an old one so that a crash at any
// moment loses neither, removing one whole, and finishing what a crash
// interrupted.
namespace fileops {

// Work that leaves entries under the hidden names below while it runs (a
// copy being built, an old entry set aside, a file written under a short
// name) holds this, in every running copy of the app, from its first step to
// its last; finishInterruptedReplaces clears away only while nobody holds
// it, so it never takes the work of a copy that still runs for what a crash
// left. Held by many at once, it waits only for such a clearing away, and
// for that only a while.
class WorkInProgress {
public:
    WorkInProgress();
    // Why the work cannot start: another copy is clearing away what a crash
    // left, and did not finish in time.
    const std::optional<QString>& refused() const { return m_refused; }

private:
    lockfiles::Lock m_lock;
    std::optional<QString> m_refused;
};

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
// id (or, for a name too long for that, into a folder of its own named with
// the id), so that finishInterruptedReplaces can put it back after a crash. An
// old entry with a folder the user may not empty (see wholeRemovalRefusal) is
// refused before anything moves. On any failure before the new one is in, the
// old entries are put back: after a failed replace the old copy is whole, and
// `replacement` is left for the caller to remove. Once the new entry is in, the
// replace has succeeded; an old copy that cannot then be deleted is left under
// a hidden name, said in `leftBehind` (or, without it, in the log) and removed
// by the next finishInterruptedReplaces of its folder.
bool replaceEntry(const QString& replacement, const QString& target, QString* error,
                  const QStringList& alsoReplaced = {}, QString* leftBehind = nullptr);

// Removes the file or folder at `path` (a link itself, never what it points
// to) so that at every moment it is there whole or gone from its name: it is
// renamed to a temporarySibling in one step and removed from there. When it
// is refused (wholeRemovalRefusal) or that rename fails nothing was removed,
// and `error` says why in removePath's words ("Could not remove “<name>”:
// <reason>"). Once renamed, the remove has succeeded; what cannot then be
// deleted stays under the hidden name, is said in `leftBehind` (or, without
// it, in the log) and is removed by the next finishInterruptedReplaces of its
// folder, as is what a crash midway leaves there.
bool removeEntryWhole(const QString& path, QString* error, QString* leftBehind = nullptr);

// Why the entry at `path` could not be removed whole by this user, known before
// anything moves: a folder of it (the entry itself, or any folder inside it;
// links are not followed) whose entries the user may not remove, named from
// the entry's own name: "Could not remove “review/ref/deep”: Permission
// denied". None for a file or a link, which their own folder decides, and
// none for read-only files in a folder the user may change.
std::optional<QString> wholeRemovalRefusal(const QString& path);

// Whether a name listed in a folder was left there by a replace, a removal or
// a temporary copy: ".quillmere-old-<id>-<name>", ".quillmere-aside-<id>" or
// ".quillmere-new-<id>", with the generated id only this app writes there. Any
// other name, whatever its prefix, is the user's.
bool isReplaceLeftover(QStringView name);

// Finishes or rolls back the replaces a crash interrupted in `folder`: an old
// entry set aside (".quillmere-old-<id>-<name>", or the one entry <name> of a
// ".quillmere-aside-<id>" folder) gets its name back when that name is free,
// and is removed when the name holds an entry again; every
// ".quillmere-new-<id>" entry (a copy being built, or an old or removed copy
// on its way out) is removed, and so is an empty ".quillmere-aside-<id>"
// folder. Entries that isReplaceLeftover does not recognise, and an aside
// folder that holds more than one entry, are never touched. Each step is logged. Scans call it
// when their listing shows a leftover, before they read the folder. While a
// running copy holds a WorkInProgress (this one too), the leftovers may be
// its work, and are left for a later scan.
void finishInterruptedReplaces(const QString& folder);

// For tests: what a crash in the middle of replaceEntry leaves. `beforeStep`
// is called with the name of each step just before it is taken (a test ends
// the process there); `canExchange` false takes the path of file systems that
// cannot swap two entries in one step; a `removalError` (an errno) fails the
// removal of an entry already out of its name, as a file no check foresees
// (an immutable one) fails it, for any user. An empty seam restores the
// normal run.
struct ReplaceSeam {
    std::function<void(QStringView step)> beforeStep;
    bool canExchange = true;
    int removalError = 0;
};
void setReplaceSeam(ReplaceSeam seam);

} // namespace fileops
