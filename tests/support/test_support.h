#pragma once

#include "support/printers.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QMap>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

// Shared helpers for the tests: a temporary home folder, a clean settings
// store, captured one-line messages and small file fixtures.
namespace testsupport {

// Each case's time limit (test_main.cpp names the case that overruns it). A
// case that waits on another process gives it this whole limit: on a busy
// machine a start alone can take seconds.
constexpr unsigned caseSeconds = 120;

// Points HOME at a fresh temporary folder for the lifetime of the object.
class TempHome {
public:
    TempHome();
    ~TempHome();
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
};

// Collects the app's one-line messages instead of printing them.
class OutputCapture {
public:
    OutputCapture();
    ~OutputCapture();
    const QStringList& lines() const { return m_lines; }

private:
    QStringList m_lines;
};

// Lowers this process's file size limit (RLIMIT_FSIZE) with SIGXFSZ ignored,
// so a write past `bytes` fails with EFBIG ("File too large") the way a full
// disk fails it, as root too. Restores both on destruction.
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    unsigned long long m_previous;
    void (*m_handler)(int);
};

// Runs `body` as a user whom permissions bind, so that a read-only file or
// folder is one for the case also when the tests run as the superuser (as CI
// does). Not the superuser: `body` runs here. The superuser: it runs in a
// child process that gives `owned` (files and folders, with all they hold)
// and the settings store's folder to the unprivileged user 65534 and becomes
// that user; the child's failures are printed as it meets them, and the case
// fails when the child does. `owned` must be reachable from "/" by that user:
// name a test's own temporary folders, not folders inside them.
void asUnprivilegedUser(const QStringList& owned, const std::function<void()>& body);

// The failures the running case has recorded so far: a child process it
// forked reports its own by how many it adds.
int failureCount();

// How a body run in a child process by runInChild ended.
struct ChildRun {
    // False when it was still running at its deadline: it was killed then.
    bool ended = false;
    // Its exit code (0: the body recorded no failure), or minus the signal
    // that ended it (a body that kills itself gives -SIGKILL).
    int status = 0;
    qint64 elapsedMs = 0;
};
// Runs `body` in a child process, as another copy of the app would, and
// waits for it at most `deadlineSeconds`. With `ownPidNamespace` it runs in a
// PID namespace of its own (as sandboxes such as bubblewrap and Flatpak start
// apps), under the same process id every time: the first process the
// namespace's init starts. The body's failures are printed as it meets them.
ChildRun runInChild(const std::function<void()>& body, bool ownPidNamespace = false,
                    unsigned deadlineSeconds = caseSeconds / 2);
// The process id a body run by runInChild in a PID namespace of its own has.
constexpr int namespacedPid = 2;

// Gives this process (a child a case forked) a mount namespace of its own:
// as the superuser directly, else as root of a user namespace of its own
// that maps this user to itself. What it mounts then is seen by it alone,
// and goes with it. False, with errno set, where the system refuses both.
bool ownMountNamespace();

// Makes a FIFO at `path` (creating its folders); false when it cannot.
bool makeFifo(const QString& path);

// Removes every key of the (already redirected) settings store.
void clearSettings();

// Writes the settings file as a person or another tool would, and makes
// QSettings read it again (it rereads a file only when its size or time changed).
void writeSettingsFile(const QByteArray& text);

// Clears the settings store for its lifetime: as a member declared before an
// EditorState, it clears them before the state reads them.
struct CleanSettings {
    CleanSettings() { clearSettings(); }
    ~CleanSettings() { clearSettings(); }
};

// The limit of every wait, in milliseconds. It only keeps a broken test from
// hanging: a condition that comes true is seen the moment it does. Qt's own
// window waits give up after 5 s unless given it, which a busy machine passes.
constexpr int waitLimitMs = 60000;

// Runs the event loop until `condition` holds; false if it never does.
template <class Condition> bool waitUntil(Condition condition) {
    return QTest::qWaitFor(condition, waitLimitMs);
}

// Sets `first`, then `first` again, then `second` twice, and counts the
// signals after the first set: one when the setter notifies on a real change
// only.
template <typename Object, typename Signal, typename Setter, typename Value>
int emissions(Object& object, Signal signal, Setter set, const Value& first, const Value& second) {
    (object.*set)(first);
    QSignalSpy spy(&object, signal);
    (object.*set)(first);
    (object.*set)(second);
    (object.*set)(second);
    return int(spy.count());
}

// `object` with `key` set to `value`, or without it when `value` is undefined:
// one element of a stored list, spoilt in one way.
QJsonValue withKey(QJsonObject object, const QString& key, const QJsonValue& value);

// Each kind of line break a reader of the app's texts splits a line at, by
// name: LF, CR, CR LF, VT, FF, NEL, U+2028 and U+2029.
struct LineBreak {
    const char* name;
    QString text;
};
QList<LineBreak> lineBreaks();

// A file name of exactly `bytes` bytes in UTF-8 ending in ".md": `unit` (one
// character of one to four bytes) as often as it fits, filled up with "a".
QString nameOfBytes(int bytes, const QString& unit);

// Writes a file, creating its folders; returns its path.
QString writeFile(const QString& path, const QByteArray& content);
QByteArray readFile(const QString& path);

// True for an existing entry and for a link whose target is gone.
bool existsOrLink(const QString& path);

// Makes a symbolic link at `linkPath` (creating its folders).
bool makeLink(const QString& target, const QString& linkPath);

// Every entry below the folder (hidden ones too, links not followed) with its
// content or link target, to show that an operation touched nothing.
QMap<QString, QByteArray> snapshotTree(const QString& folder);

} // namespace testsupport
