#include "platform/network/single_instance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

namespace {

// What a first start sends once it has raised its window.
const QByteArray raisedReply = QByteArrayLiteral("raised\n");

} // namespace

SingleInstance::SingleInstance(const QString& folder, int replyWaitMs, QObject* parent)
    : QObject(parent)
    , m_socketPath(QDir(folder).filePath(QStringLiteral("quillmere.socket")))
    , m_lockPath(QDir(folder).filePath(QStringLiteral("quillmere.lock")))
    , m_lock(m_lockPath)
    , m_replyWaitMs(replyWaitMs) {
    // A lock is stale when its process is gone, never merely because it is old.
    m_lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

SingleInstance::Claim SingleInstance::claim() {
    // tryLock takes over a lock whose process is gone.
    if (m_lock.tryLock(0)) {
        // A socket file left by a crashed start would block listening.
        listen(true);
        return Claim::guarded;
    }
    const QLockFile::LockError lockError = m_lock.error();
    QString why;
    if (QFileInfo(m_lockPath).isDir())
        why = QStringLiteral("it is a folder");
    else if (lockError == QLockFile::LockFailedError)
        why = QStringLiteral("another start holds it but does not answer");
    else if (lockError == QLockFile::PermissionError)
        why = QStringLiteral("permission denied");
    else
        why = QStringLiteral("it cannot be made or read");
    // A live holder may still be on its way to listening: give it a moment.
    // A lock that could not even be made has no holder to wait for.
    const bool mayBeHeld =
        lockError == QLockFile::LockFailedError && !QFileInfo(m_lockPath).isDir();
    if (firstStartAnswers(mayBeHeld ? 2000 : 200))
        return Claim::alreadyRunning;
    m_unguardedReason =
        QStringLiteral("Quillmere runs without its single-instance guard: the lock %1 could not "
                       "be taken (%2).")
            .arg(m_lockPath, why);
    // Later starts find this one, unless another start's socket is there.
    listen(false);
    return Claim::unguarded;
}

bool SingleInstance::firstStartAnswers(int connectWaitMs) const {
    QElapsedTimer waited;
    waited.start();
    QLocalSocket socket;
    for (;;) {
        socket.connectToServer(m_socketPath);
        if (socket.waitForConnected(200))
            break;
        socket.abort();
        if (waited.elapsed() >= connectWaitMs)
            return false;
        QThread::msleep(50);
    }
    // The connection alone says nothing: the system completes it for a copy
    // that is stopped or hung, which would then keep every start from running.
    QElapsedTimer replyWait;
    replyWait.start();
    QByteArray reply;
    while (reply.size() < raisedReply.size()) {
        const qint64 left = m_replyWaitMs - replyWait.elapsed();
        if (socket.bytesAvailable() == 0 && (left <= 0 || !socket.waitForReadyRead(int(left))))
            return false;
        reply += socket.read(raisedReply.size() - reply.size());
    }
    return reply == raisedReply;
}

void SingleInstance::listen(bool replaceStaleSocket) {
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (replaceStaleSocket)
        QLocalServer::removeServer(m_socketPath);
    m_server->listen(m_socketPath);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        emit activationRequested();
        // Sent from this event loop after the window was raised: the reply is
        // what tells a later start that this copy is really there.
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            socket->write(raisedReply);
            socket->disconnectFromServer();
        }
    });
}
