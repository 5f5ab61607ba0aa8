#pragma once

#include "platform/lock_files.h"

#include <QObject>
#include <QString>

#include <optional>

class QThread;

// One running app per user. A second copy would show the projects and the
// library as they were when it started, and learn of what the first changes
// only at its next start (their stores merge, so neither loses the other's
// changes), so a later start hands over to the first. The first start holds a lock on a
// file in the user's runtime folder for as long as it runs (the kernel's: it
// goes with the process, however that ends) and listens on a local socket
// beside it, from a thread of its own: it answers the moment it holds the
// lock, however long its window then takes to build. A later start finds the
// lock held, asks the holder to raise its window (passing nothing else) and
// ends; should the holder end meanwhile, the lock is the later start's. Only
// a holder that answers ends a later one: when the lock cannot be taken for
// any other reason (a folder in its place, no permission), or its holder
// never answers (it hangs, or is stopped), the app runs without the guard
// rather than not at all. So does a start that cannot listen: it lets the
// lock go, so that later starts do not wait for an answer that cannot come.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // How long a later start waits for the holder's answer. The holder
    // answers as soon as it holds the lock, but on a busy machine it may not
    // be scheduled for seconds; only a holder that never answers (it hangs,
    // or is stopped) makes a start wait this long.
    static constexpr int defaultReplyWaitMs = 30000;

    // `folder` holds the lock and the socket: the user's runtime folder.
    explicit SingleInstance(const QString& folder, int replyWaitMs = defaultReplyWaitMs,
                            QObject* parent = nullptr);
    ~SingleInstance() override;

    // The runtime folder of the user (XDG_RUNTIME_DIR).
    static QString defaultFolder();

    enum class Claim {
        guarded,       // this start holds the lock and runs
        unguarded,     // the lock could not be taken, nobody answered: runs without it
        alreadyRunning // another start answered and was asked to raise its window
    };
    Claim claim();
    // Why the last claim ran unguarded, as one line.
    const QString& unguardedReason() const { return m_unguardedReason; }

signals:
    // A later start asked for the window.
    void activationRequested();

private:
    // Whether the app listening on the socket answered within `waitMs` that
    // it raises its window; with `orTheLock`, the wait also ends the moment
    // the lock is free, and this start holds it then.
    bool askedToRaise(int waitMs, bool orTheLock);
    // Listens for later starts, from a thread of its own; why it cannot.
    std::optional<QString> listen(bool replaceStaleSocket);
    // Holding the lock: guarded once it listens.
    Claim listenWhileHolding();

    // The socket's path, or one through m_folder when that is too long.
    QString m_socketPath;
    int m_folder = -1;
    QString m_lockPath;
    lockfiles::Lock m_lock;
    int m_replyWaitMs;
    QString m_unguardedReason;
    QThread* m_listening = nullptr;
};
