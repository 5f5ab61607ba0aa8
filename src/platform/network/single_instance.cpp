#include "platform/network/single_instance.h"

#include "platform/file_errors.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>

#include <fcntl.h>
#include <sys/un.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <utility>

namespace {

// What a first start sends a later one: it will raise its window.
const QByteArray raisedReply = QByteArrayLiteral("raised\n");

// The app's end of the socket. It lives in a thread of its own, so a later
// start is answered while the window's thread is still building the window
// or is busy; the request to raise the window reaches that thread when its
// event loop runs (`requested` is called on the listener's thread).
class Listener : public QObject {
public:
    Listener(const QString& socketPath, bool replaceStaleSocket, std::function<void()> requested)
        : m_socketPath(socketPath)
        , m_replaceStaleSocket(replaceStaleSocket)
        , m_requested(std::move(requested)) {}

    // Why it cannot listen; nothing when it listens.
    std::optional<QString> start() {
        m_server = new QLocalServer(this);
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        if (m_replaceStaleSocket)
            QLocalServer::removeServer(m_socketPath);
        if (!m_server->listen(m_socketPath))
            return m_server->errorString();
        connect(m_server, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket* socket = m_server->nextPendingConnection()) {
                connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
                socket->write(raisedReply);
                socket->disconnectFromServer();
            }
            m_requested();
        });
        return std::nullopt;
    }

private:
    QString m_socketPath;
    bool m_replaceStaleSocket;
    std::function<void()> m_requested;
    QLocalServer* m_server = nullptr;
};

// A local socket's path holds at most this many bytes.
constexpr qsizetype socketPathBytes = sizeof(sockaddr_un::sun_path) - 1;

} // namespace

SingleInstance::SingleInstance(const QString& folder, int replyWaitMs, QObject* parent)
    : QObject(parent)
    , m_socketPath(QDir(folder).filePath(QStringLiteral("quillmere.socket")))
    , m_lockPath(QDir(folder).filePath(QStringLiteral("quillmere.lock")))
    , m_replyWaitMs(replyWaitMs) {
    // A runtime folder with a long path leaves no room in a socket's address
    // for the socket's own: it is reached through a descriptor of the folder
    // instead, a path of a few bytes that this process holds open.
    if (QFile::encodeName(m_socketPath).size() > socketPathBytes) {
        m_folder = ::open(QFile::encodeName(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (m_folder >= 0)
            m_socketPath = QStringLiteral("/proc/self/fd/%1/quillmere.socket").arg(m_folder);
    }
}

SingleInstance::~SingleInstance() {
    if (m_listening) {
        m_listening->quit();
        m_listening->wait();
        delete m_listening;
    }
    if (m_folder >= 0)
        ::close(m_folder);
}

QString SingleInstance::defaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

SingleInstance::Claim SingleInstance::claim() {
    lockfiles::Attempt attempt = lockfiles::tryTake(m_lockPath, lockfiles::Mode::exclusive);
    if (attempt.lock.isHeld()) {
        m_lock = std::move(attempt.lock);
        return listenWhileHolding();
    }
    QString why;
    if (attempt.busy) {
        // A running start holds it. It answers at once unless it hangs or is
        // stopped, but it may be on its way to listening, or not yet
        // scheduled on a busy machine. One that ends meanwhile leaves this
        // start the lock, unless another start takes it first.
        if (askedToRaise(m_replyWaitMs, true))
            return Claim::alreadyRunning;
        if (m_lock.isHeld())
            return listenWhileHolding();
        why = QStringLiteral("another start holds it but does not answer");
    } else {
        why = !attempt.inTheWay               ? fileops::systemReason(attempt.error)
              : QFileInfo(m_lockPath).isDir() ? QStringLiteral("it is a folder")
                                              : QStringLiteral("something else is in its place");
        // No holder to wait for, but a start that ran unguarded may be listening.
        if (askedToRaise(200, false))
            return Claim::alreadyRunning;
    }
    m_unguardedReason =
        QStringLiteral("Quillmere runs without its single-instance guard: the lock %1 could not "
                       "be taken (%2).")
            .arg(m_lockPath, why);
    // Later starts find this one, unless another start's socket is there.
    listen(false);
    return Claim::unguarded;
}

SingleInstance::Claim SingleInstance::listenWhileHolding() {
    // A socket file left by a crashed start would block listening.
    const std::optional<QString> refused = listen(true);
    if (!refused)
        return Claim::guarded;
    // A holder that cannot be reached would only make every later start
    // wait for it and then run all the same: the lock goes, and they run
    // at once.
    m_lock.release();
    m_unguardedReason = QStringLiteral("Quillmere runs without its single-instance guard: a "
                                       "later start could not reach it, as it cannot listen on "
                                       "%1 (%2).")
                            .arg(m_socketPath, *refused);
    return Claim::unguarded;
}

bool SingleInstance::askedToRaise(int waitMs, bool orTheLock) {
    QElapsedTimer waited;
    waited.start();
    // True once this start holds the lock.
    const auto tookTheLock = [this, orTheLock] {
        if (!orTheLock)
            return false;
        lockfiles::Attempt attempt = lockfiles::tryTake(m_lockPath, lockfiles::Mode::exclusive);
        if (attempt.lock.isHeld())
            m_lock = std::move(attempt.lock);
        return m_lock.isHeld();
    };
    QLocalSocket socket;
    QByteArray reply;
    bool connected = false;
    for (;;) {
        if (!connected) {
            // Not listening yet, or a socket a crashed start left.
            socket.connectToServer(m_socketPath);
            connected = socket.waitForConnected(100);
            if (!connected) {
                socket.abort();
                QThread::msleep(50);
            }
        } else if (socket.bytesAvailable() > 0 || socket.waitForReadyRead(100)) {
            reply += socket.read(raisedReply.size() - reply.size());
            if (reply.size() == raisedReply.size())
                return reply == raisedReply;
        } else if (socket.state() != QLocalSocket::ConnectedState) {
            // It hung up without the app's reply: not this app, or it is ending.
            tookTheLock();
            return false;
        }
        if (tookTheLock() || waited.elapsed() >= waitMs)
            return false;
    }
}

std::optional<QString> SingleInstance::listen(bool replaceStaleSocket) {
    m_listening = new QThread;
    auto* listener = new Listener(m_socketPath, replaceStaleSocket, [this] {
        QMetaObject::invokeMethod(this, &SingleInstance::activationRequested, Qt::QueuedConnection);
    });
    listener->moveToThread(m_listening);
    connect(m_listening, &QThread::finished, listener, &QObject::deleteLater);
    m_listening->start();
    // Listening before the claim returns: a later start is answered from now on.
    std::optional<QString> refused;
    QMetaObject::invokeMethod(
        listener, [listener, &refused] { refused = listener->start(); },
        Qt::BlockingQueuedConnection);
    return refused;
}
