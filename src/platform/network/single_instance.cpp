#include "platform/network/single_instance.h"

#include "platform/lock_files.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <fcntl.h>
#include <sys/un.h>
#include <unistd.h>

#include <optional>

namespace {

// What a first start sends a later one: it will raise its window.
const QByteArray raisedReply = QByteArrayLiteral("raised\n");

// The app's end of the socket. It lives in a thread of its own, so a later
// start is answered while the window's thread is still building the window
// or is busy; the request to raise the window reaches that thread when its
// event loop runs.
class Listener : public QObject {
    Q_OBJECT
public:
    Listener(const QString& socketPath, bool replaceStaleSocket)
        : m_socketPath(socketPath)
        , m_replaceStaleSocket(replaceStaleSocket) {}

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
            emit activationRequested();
        });
        return std::nullopt;
    }

signals:
    void activationRequested();

private:
    QString m_socketPath;
    bool m_replaceStaleSocket;
    QLocalServer* m_server = nullptr;
};

// A local socket's path holds at most this many bytes.
constexpr qsizetype socketPathBytes = sizeof(sockaddr_un::sun_path) - 1;

} // namespace

SingleInstance::SingleInstance(const QString& folder, int replyWaitMs, QObject* parent)
    : QObject(parent)
    , m_socketPath(QDir(folder).filePath(QStringLiteral("quillmere.socket")))
    , m_lockPath(QDir(folder).filePath(QStringLiteral("quillmere.lock")))
    , m_lock(m_lockPath)
    , m_replyWaitMs(replyWaitMs) {
    // A lock is stale when its process is gone, never merely because it is old.
    m_lock.setStaleLockTime(0);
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
    // Takes over a lock whose process is gone, and one that names no process
    // once it is old enough to have been left so by a power cut.
    if (lockfiles::tryTake(m_lock, m_lockPath))
        return listenWhileHolding();
    Answer answer = Answer::none;
    QString why;
    if (!QFileInfo(m_lockPath).isDir() && m_lock.error() == QLockFile::LockFailedError) {
        // A live start holds it. It answers at once unless it is stopped or
        // not this app, but it may be on its way to listening, or not yet
        // scheduled on a busy machine. A holder that ends meanwhile leaves
        // the lock to this start, unless another start takes it first.
        for (int round = 0; round < 3;) {
            const lockfiles::Holder holder = lockfiles::holderOf(m_lockPath);
            if (holder.kind == lockfiles::Holder::Kind::unreadable) {
                // Being filled by a start that has just made it, or left
                // empty: the one names its process at once, the other ages
                // until it is taken over (rounds count once it could be).
                if (holder.hasLeft())
                    ++round;
                QThread::msleep(50);
                answer = Answer::holderGone;
            } else {
                ++round;
                const bool watched = holder.kind == lockfiles::Holder::Kind::process;
                answer = holderAnswer(watched ? holder.pid : 0, m_replyWaitMs);
            }
            if (answer != Answer::holderGone)
                break;
            if (lockfiles::tryTake(m_lock, m_lockPath))
                return listenWhileHolding();
        }
        why = answer == Answer::holderStopped
                  ? QStringLiteral("the start that holds it is stopped")
                  : QStringLiteral("another start holds it but does not answer");
    } else {
        why = QFileInfo(m_lockPath).isDir() ? QStringLiteral("it is a folder")
              : m_lock.error() == QLockFile::PermissionError
                  ? QStringLiteral("permission denied")
                  : QStringLiteral("it cannot be made or read");
        // No holder to wait for, but a start that ran unguarded may be listening.
        answer = holderAnswer(0, 200);
    }
    if (answer == Answer::raised)
        return Claim::alreadyRunning;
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
    m_lock.unlock();
    m_unguardedReason = QStringLiteral("Quillmere runs without its single-instance guard: a "
                                       "later start could not reach it, as it cannot listen on "
                                       "%1 (%2).")
                            .arg(m_socketPath, *refused);
    return Claim::unguarded;
}

SingleInstance::Answer SingleInstance::holderAnswer(qint64 holder, int waitMs) const {
    QElapsedTimer waited;
    waited.start();
    // Checked between short waits, so that a holder that is stopped or ends
    // meanwhile does not keep this start waiting out the whole time.
    const auto holderState = [holder] {
        return holder > 0 ? lockfiles::processState(holder) : lockfiles::ProcessState::running;
    };
    QLocalSocket socket;
    QByteArray reply;
    bool connected = false;
    for (;;) {
        switch (holderState()) {
        case lockfiles::ProcessState::stopped:
            return Answer::holderStopped;
        case lockfiles::ProcessState::gone:
            return Answer::holderGone;
        case lockfiles::ProcessState::running:
            break;
        }
        if (!connected) {
            socket.connectToServer(m_socketPath);
            connected = socket.waitForConnected(100);
            if (!connected) {
                socket.abort();
                QThread::msleep(50);
            }
        } else if (socket.bytesAvailable() > 0 || socket.waitForReadyRead(100)) {
            reply += socket.read(raisedReply.size() - reply.size());
            if (reply.size() == raisedReply.size())
                return reply == raisedReply ? Answer::raised : Answer::none;
        } else if (socket.state() != QLocalSocket::ConnectedState) {
            // It hung up without the app's reply: not this app, or it is ending.
            return Answer::none;
        }
        if (waited.elapsed() >= waitMs)
            return Answer::none;
    }
}

std::optional<QString> SingleInstance::listen(bool replaceStaleSocket) {
    m_listening = new QThread;
    auto* listener = new Listener(m_socketPath, replaceStaleSocket);
    listener->moveToThread(m_listening);
    connect(m_listening, &QThread::finished, listener, &QObject::deleteLater);
    connect(listener, &Listener::activationRequested, this, &SingleInstance::activationRequested);
    m_listening->start();
    // Listening before the claim returns: a later start is answered from now on.
    std::optional<QString> refused;
    QMetaObject::invokeMethod(
        listener, [listener, &refused] { refused = listener->start(); },
        Qt::BlockingQueuedConnection);
    return refused;
}

#include "single_instance.moc"
