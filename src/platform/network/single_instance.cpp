#include "platform/network/single_instance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

SingleInstance::SingleInstance(const QString& folder, QObject* parent)
    : QObject(parent)
    , m_socketPath(QDir(folder).filePath(QStringLiteral("quillmere.socket")))
    , m_lock(QDir(folder).filePath(QStringLiteral("quillmere.lock"))) {
    // A lock is stale when its process is gone, never merely because it is old.
    m_lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

bool SingleInstance::claim() {
    // tryLock takes over a lock whose process is gone.
    if (m_lock.tryLock(0)) {
        m_server = new QLocalServer(this);
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        // A socket file left by a crashed start would block listening.
        QLocalServer::removeServer(m_socketPath);
        m_server->listen(m_socketPath);
        connect(m_server, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket* socket = m_server->nextPendingConnection()) {
                connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
                socket->disconnectFromServer();
            }
            emit activationRequested();
        });
        return true;
    }
    // The first start may still be on its way to listening: try for a moment.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 2000) {
        QLocalSocket socket;
        socket.connectToServer(m_socketPath);
        if (socket.waitForConnected(200)) {
            socket.disconnectFromServer();
            return false;
        }
        QThread::msleep(50);
    }
    return false;
}
