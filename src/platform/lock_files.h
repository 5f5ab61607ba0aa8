#pragma once

#include <QLockFile>
#include <QString>

#include <ctime>
#include <optional>

// Locks that running copies of the app share through a file (QLockFile): who
// holds one, and taking over one that its holder left behind.
namespace lockfiles {

enum class ProcessState { running, stopped, gone };

// The state of process `pid` of this machine. A stopped one (kill -STOP, or
// held by a debugger) does nothing until it is continued. One that ended but
// was not yet waited for (a zombie) is gone as far as its locks go.
ProcessState processState(qint64 pid);
// The processor time process `pid` of this machine has used, in clock
// ticks; -1 when it cannot be read.
qint64 processorTime(qint64 pid);

// A holder writes its process id into the lock file the moment it creates
// it, so a file without one is a lock being taken, or one that a power cut
// (or a full disk) left empty. Only the second grows this old.
constexpr qint64 unreadableOwnerAgeMs = 3000;

// Who holds the lock at `path`, as far as this machine can tell.
struct Holder {
    enum class Kind {
        none,       // no lock file
        process,    // a process of this machine: `pid`, in `state`
        elsewhere,  // a process of another machine, which cannot be watched
        unreadable, // a file that names no process
        notAFile,   // a folder or another entry that cannot be a lock
    };
    Kind kind = Kind::none;
    qint64 pid = 0;
    ProcessState state = ProcessState::running;
    // Tells one holding apart from the next: the file's inode and time.
    QByteArray identity;
    // When the file was last written: when its holder took the lock.
    struct timespec written {};
    // How long ago that was.
    qint64 ageMs = 0;

    // Whether the lock was left behind: its process is gone, or it names
    // none and is older than unreadableOwnerAgeMs.
    bool hasLeft() const;
};
Holder holderOf(const QString& path);

// Takes `lock` (the lock file at `path`) if it is free or was left behind,
// without waiting. QLockFile takes over a lock whose process is gone, but not
// one whose process ended unwaited-for, nor one that names no process. When a
// left lock was taken over, by this call or by another copy meanwhile,
// `leftSince` (if given) is set to the time the holder that left it took it:
// what that holder was doing under the lock was cut short.
bool tryTake(QLockFile& lock, const QString& path,
             std::optional<struct timespec>* leftSince = nullptr);

} // namespace lockfiles
