#include "platform/network/single_instance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>

#include <signal.h>

#include <cerrno>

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

    void start() {
        m_server = new QLocalServer(this);
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        if (m_replaceStaleSocket)
            QLocalServer::removeServer(m_socketPath);
        m_server->listen(m_socketPath);
        connect(m_server, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket* socket = m_server->nextPendingConnection()) {
                connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
                socket->write(raisedReply);
                socket->disconnectFromServer();
            }
            emit activationRequested();
        });
    }

signals:
    void activationRequested();

private:
    QString m_socketPath;
    bool m_replaceStaleSocket;
    QLocalServer* m_server = nullptr;
};

enum class ProcessState { running, stopped, gone };

// The state of process `pid` of this machine. A stopped one (kill -STOP, or
// held by a debugger) answers nobody until it is continued. One that ended
// but was not yet waited for (a zombie) is gone as far as its lock goes:
// QLockFile takes over a lock whose process has no program any more.
ProcessState processState(qint64 pid) {
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
        return ProcessState::gone;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return ProcessState::running;
    // "pid (name) S ...": the name may hold spaces and parentheses.
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    const char state = close >= 0 && close + 2 < line.size() ? line.at(close + 2) : 'R';
    if (state == 'T' || state == 't')
        return ProcessState::stopped;
    if (state == 'Z' || state == 'X')
        return ProcessState::gone;
    return ProcessState::running;
}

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

SingleInstance::~SingleInstance() {
    if (!m_listening)
        return;
    m_listening->quit();
    m_listening->wait();
    delete m_listening;
}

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
    Answer answer = Answer::none;
    QString why;
    if (!QFileInfo(m_lockPath).isDir() && m_lock.error() == QLockFile::LockFailedError) {
        // A live start holds it. It answers at once unless it is stopped or
        // not this app, but it may be on its way to listening, or not yet
        // scheduled on a busy machine. A holder that ends meanwhile leaves
        // the lock to this start, unless another start takes it first.
        for (int round = 0; round < 3; ++round) {
            qint64 holder = 0;
            QString hostName;
            QString appName;
            if (!m_lock.getLockInfo(&holder, &hostName, &appName) ||
                hostName != QSysInfo::machineHostName())
                holder = 0; // its process cannot be watched from here
            answer = holderAnswer(holder, m_replyWaitMs);
            if (answer != Answer::holderGone)
                break;
            if (m_lock.tryLock(0)) {
                listen(true);
                return Claim::guarded;
            }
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

SingleInstance::Answer SingleInstance::holderAnswer(qint64 holder, int waitMs) const {
    QElapsedTimer waited;
    waited.start();
    // Checked between short waits, so that a holder that is stopped or ends
    // meanwhile does not keep this start waiting out the whole time.
    const auto holderState = [holder] {
        return holder > 0 ? processState(holder) : ProcessState::running;
    };
    QLocalSocket socket;
    QByteArray reply;
    bool connected = false;
    for (;;) {
        switch (holderState()) {
        case ProcessState::stopped:
            return Answer::holderStopped;
        case ProcessState::gone:
            return Answer::holderGone;
        case ProcessState::running:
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

void SingleInstance::listen(bool replaceStaleSocket) {
    m_listening = new QThread;
    auto* listener = new Listener(m_socketPath, replaceStaleSocket);
    listener->moveToThread(m_listening);
    connect(m_listening, &QThread::finished, listener, &QObject::deleteLater);
    connect(listener, &Listener::activationRequested, this, &SingleInstance::activationRequested);
    m_listening->start();
    // Listening before the claim returns: a later start is answered from now on.
    QMetaObject::invokeMethod(listener, &Listener::start, Qt::BlockingQueuedConnection);
}

#include "single_instance.moc"
