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
// answers on its socket ends a later one: when the lock cannot be taken for
// any other reason (a folder in its place, no permission, a holder that does
// not answer), the app runs without the guard rather than not at all.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `folder` holds the lock and the socket: the user's runtime folder.
    explicit SingleInstance(const QString& folder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The runtime folder of the user (XDG_RUNTIME_DIR).
    static QString defaultFolder();

    enum class Claim {
        guarded,       // this start holds the lock and runs
        unguarded,     // the lock could not be taken, nobody answered: runs without it
        alreadyRunning // another start answered and was asked to show its window
    };
    Claim claim();
    // Why the last claim ran unguarded, as one line.
    const QString& unguardedReason() const { return m_unguardedReason; }

signals:
    // A later start asked for the window.
    void activationRequested();

private:
    // Whether a first start answers on the socket within `waitMs`.
    bool firstStartAnswers(int waitMs) const;
    // Listens for later starts.
    void listen(bool replaceStaleSocket);

    QString m_socketPath;
    QString m_lockPath;
    QLockFile m_lock;
    QString m_unguardedReason;
    QLocalServer* m_server = nullptr;
};
