#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Locks that running copies of the app share through a file: a lock the
// kernel holds on the file (flock) for as long as its holder keeps it open,
// and lets go the moment the holder's process ends, however it ends. So no
// lock is ever left behind by a crash, a sandbox's process ids or another
// host, and none is ever taken over: whoever finds it held waits for it or
// gives up.
namespace lockfiles {

enum class Mode {
    exclusive, // one holder at a time
    shared,    // any number of holders, while nobody holds it exclusively
};

struct Attempt;

// A held lock, until it is released or destroyed. Letting go leaves the file
// where it is, with whatever its holder last noted in it: copies that wait
// for the lock wait on that very file, and the kernel hands it to one of
// them. A file removed on letting go would wake them to a name that leads to
// a new file, which a copy that just came takes first.
class Lock {
public:
    Lock() = default;
    ~Lock();
    Lock(Lock&& other) noexcept;
    Lock& operator=(Lock&& other) noexcept;
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

    bool isHeld() const { return m_fd >= 0; }
    void release();

    // A holder notes here what a crash of its own would leave half done, and
    // empties the note once it is done; the next holder reads it (empty when
    // the last one finished, or noted nothing).
    QByteArray note() const;
    // Best effort: a note that cannot be written reads as none.
    void setNote(const QByteArray& note);

private:
    friend Attempt tryTake(const QString& path, Mode mode);
    friend Attempt take(const QString& path, Mode mode, int waitMs,
                        std::function<void(Attempt)> whenOver);
    // Takes the lock on the file `name`, or says why not; with `wait`, it
    // waits for a holder to let go.
    static Attempt attemptOn(const QByteArray& name, Mode mode, bool wait);
    int m_fd = -1;
};

// What an attempt to take a lock gave.
struct Attempt {
    Lock lock;
    // Another holder has it.
    bool busy = false;
    // Why it cannot be had at all: the system's error number (the file cannot
    // be made or opened), or none.
    int error = 0;
    // A folder, a pipe or anything else but a file stands in its place.
    bool inTheWay = false;
};

// Takes the lock at `path` now, making its file when there is none, or says
// why not. It never waits.
Attempt tryTake(const QString& path, Mode mode);

// Waits for the lock until it is had, it cannot be had, or `waitMs` has
// passed (busy then). Copies that wait get the lock in turn the moment its
// holder lets go, however often it passes between them. Given up, the wait
// goes on out of sight, and `whenOver` is given what it came to (on a thread
// of its own): the lock, held for as long as it keeps it, or why it cannot
// be had after all (the file was replaced meanwhile). Without one, a lock
// had late is let go at once.
Attempt take(const QString& path, Mode mode, int waitMs,
             std::function<void(Attempt)> whenOver = {});

} // namespace lockfiles
