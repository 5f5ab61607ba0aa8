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
// left behind by a start that crashed is taken over.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `folder` holds the lock and the socket: the user's runtime folder.
    explicit SingleInstance(const QString& folder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The runtime folder of the user (XDG_RUNTIME_DIR).
    static QString defaultFolder();

    // True when this start is the one that runs; false when another start of
    // this user runs already, which has then been asked to show its window.
    bool claim();

signals:
    // A later start asked for the window.
    void activationRequested();

private:
    QString m_socketPath;
    QLockFile m_lock;
    QLocalServer* m_server = nullptr;
};
