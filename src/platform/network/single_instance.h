#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

class QLocalServer;

// One running app per user. The app's lists (projects, installed skills) are
// stored whole, so two running copies would each overwrite what the other
// added. The first start holds a lock file in the user's runtime folder and
// listens on a local socket beside it; a later start finds the lock taken,
// asks the first to raise its window (passing nothing else) and ends. A lock
// left behind by a start that crashed is taken over. Only a first start that
// replies on its socket ends a later one: when the lock cannot be taken for
// any other reason (a folder in its place, no permission, a holder that does
// not reply), the app runs without the guard rather than not at all.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // How long a later start waits for the first one's reply. The system
    // completes a connection for a copy that is stopped or hung, so only the
    // reply, sent from the first copy's event loop once its window is raised,
    // counts; a healthy copy sends it at once, and the user is not kept
    // waiting long by one that never will.
    static constexpr int defaultReplyWaitMs = 2000;

    // `folder` holds the lock and the socket: the user's runtime folder.
    explicit SingleInstance(const QString& folder, int replyWaitMs = defaultReplyWaitMs,
                            QObject* parent = nullptr);
    ~SingleInstance() override;

    // The runtime folder of the user (XDG_RUNTIME_DIR).
    static QString defaultFolder();

    enum class Claim {
        guarded,       // this start holds the lock and runs
        unguarded,     // the lock could not be taken, nobody replied: runs without it
        alreadyRunning // another start raised its window and said so
    };
    Claim claim();
    // Why the last claim ran unguarded, as one line.
    const QString& unguardedReason() const { return m_unguardedReason; }

signals:
    // A later start asked for the window.
    void activationRequested();

private:
    // Whether a first start takes a connection within `connectWaitMs` and
    // then replies within the reply wait.
    bool firstStartAnswers(int connectWaitMs) const;
    // Listens for later starts.
    void listen(bool replaceStaleSocket);

    QString m_socketPath;
    QString m_lockPath;
    QLockFile m_lock;
    int m_replyWaitMs;
    QString m_unguardedReason;
    QLocalServer* m_server = nullptr;
};
