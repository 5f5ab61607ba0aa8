#pragma once

#include "platform/ini_value_text.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <sys/stat.h>

#include <limits>
#include <memory>
#include <optional>
#include <utility>

class QSettings;

namespace lockfiles {
class Lock;
}

// The settings file on the disk, for the settings store: one checked write
// of it, and clearing away what a write that was cut short left beside it.
// Both run with the store's lock held.
namespace settingsfile {

// QSettings reads and writes its file whole, whatever its size, and the lists
// the app keeps in it have no bound. A copy of the file kept to put back must
// not be refused where QSettings reads it: a limit here would make every
// write fail once the file grew past it.
inline constexpr qint64 sizeLimit = std::numeric_limits<qint64>::max() / 2;

// What identifies the file as it is now: another write changes one of them,
// and putting a file back in its place changes its change time.
QByteArray stampOf(const struct stat& info);
std::optional<QByteArray> stampOf(const QString& file);

// QSettings takes a file for the one it read while its size and its time, to
// the millisecond, are the same, and the file system stamps a file with a
// clock that moves a few milliseconds at a time: two copies that store within
// one step of it can leave files of one size and one time. So a new file
// gets a later millisecond than `replaced`, the time of the one before it;
// unless that lies further in the future than a file server's clock may run
// ahead (a clock set back, a time set by hand): a file of now is apart from
// it already, and moving each new one past it would creep on for ever.
void keepTimesApart(const QByteArray& path, const struct timespec& replaced);

// Each key with its new value, or none to take it away.
using Changes = QList<std::pair<QString, std::optional<QVariant>>>;

// What the file holds after a write: its text, indexed, and its stamp (none
// when it is gone).
struct Written {
    QByteArray text;
    std::shared_ptr<const inifile::Index> lines;
    std::optional<QByteArray> stamp;
};

// Writes `changes` through `settings` in one write of the file, checked on
// the disk, and puts the old file back when the new one did not reach it
// whole; the reason when it fails. What the write leaves while it runs is
// noted in `lock`, so that the next holder can clear it away should this one
// be cut short.
std::optional<QString> write(QSettings& settings, const Changes& changes, lockfiles::Lock& lock,
                             Written* written);

// With the lock just taken: removes what a write that was cut short left
// beside `file` (the settings file, a link or not), as noted in `lock`, and
// nothing else; then clears the note.
void clearAwayCutShortWrite(const QString& file, lockfiles::Lock& lock);

} // namespace settingsfile
