#include "platform/network/single_instance.h"

#include "platform/lock_files.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSemaphore>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <functional>
#include <memory>

namespace {

// A later start that waits as long as a broken test may take: a first start
// that replies is seen however busy the machine is.
constexpr int patientWaitMs = 60000;

// Keeps `object` in a thread of its own, as another process would: it replies
// from that thread's event loop while this thread waits in claim().
template <class T> class InOwnThread {
public:
    explicit InOwnThread(T* object)
        : m_object(object) {
        m_object->moveToThread(&m_thread);
        m_thread.start();
    }
    ~InOwnThread() {
        run([](T* object) { delete object; });
        m_thread.quit();
        m_thread.wait();
    }
    InOwnThread(const InOwnThread&) = delete;
    InOwnThread& operator=(const InOwnThread&) = delete;

    // Runs `step` on the object in its thread and returns when it is done.
    void run(const std::function<void(T*)>& step) {
        T* object = m_object;
        QMetaObject::invokeMethod(
            object, [&step, object] { step(object); }, Qt::BlockingQueuedConnection);
    }
    T* get() const { return m_object; }

private:
    QThread m_thread;
    T* m_object;
};

// A first start running in its own thread, with the claim it made and the
// number of times a later start asked for its window.
class RunningStart {
public:
    explicit RunningStart(const QString& folder)
        : m_start(new SingleInstance(folder)) {
        QObject::connect(m_start.get(), &SingleInstance::activationRequested, &m_here,
                         [this] { ++m_raised; });
        m_start.run([this](SingleInstance* start) {
            m_claim = start->claim();
            m_reason = start->unguardedReason();
        });
    }
    SingleInstance::Claim claim() const { return m_claim; }
    const QString& unguardedReason() const { return m_reason; }
    int raised() const { return m_raised; }
    // Keeps the start's own thread busy (building its window, on a busy
    // machine) until `release` is released.
    void keepBusyUntil(QSemaphore& release) {
        QMetaObject::invokeMethod(
            m_start.get(), [&release] { release.acquire(); }, Qt::QueuedConnection);
    }

private:
    QObject m_here; // receives the requests in the test's thread
    InOwnThread<SingleInstance> m_start;
    SingleInstance::Claim m_claim = SingleInstance::Claim::unguarded;
    QString m_reason;
    int m_raised = 0;
};

} // namespace

// Two running copies would each write their whole project list and lose the
// other's projects: a second start only raises the first one's window.
TEST(SingleInstanceTest, ASecondStartRaisesTheFirstAndDoesNotRun) {
    QTemporaryDir runtime;
    RunningStart first(runtime.path());
    ASSERT_EQ(first.claim(), SingleInstance::Claim::guarded);

    SingleInstance second(runtime.path(), patientWaitMs);
    EXPECT_EQ(second.claim(), SingleInstance::Claim::alreadyRunning);
    EXPECT_TRUE(testsupport::waitUntil([&first] { return first.raised() == 1; }));
}

TEST(SingleInstanceTest, TheNextStartRunsOnceTheFirstHasEndedOrCrashed) {
    QTemporaryDir runtime;
    {
        SingleInstance first(runtime.path());
        ASSERT_EQ(first.claim(), SingleInstance::Claim::guarded);
    }
    {
        SingleInstance next(runtime.path());
        EXPECT_EQ(next.claim(), SingleInstance::Claim::guarded);
    }

    // A crashed start leaves its lock (naming a process that is gone) and its socket.
    // 4194303 is above any process id Linux hands out by default.
    testsupport::writeFile(runtime.filePath(QStringLiteral("quillmere.lock")),
                           QByteArray::number(qint64(4194303)) + "\nquillmere\n" +
                               QSysInfo::machineHostName().toUtf8() + "\n");
    testsupport::writeFile(runtime.filePath(QStringLiteral("quillmere.socket")), "");
    RunningStart afterCrash(runtime.path());
    EXPECT_EQ(afterCrash.claim(), SingleInstance::Claim::guarded);
    SingleInstance second(runtime.path(), patientWaitMs);
    EXPECT_EQ(second.claim(), SingleInstance::Claim::alreadyRunning);
}

// A lock that cannot be taken must not keep the app from starting: only a
// first start that replies ends a later one.
TEST(SingleInstanceTest, ALockThatCannotBeTakenStartsTheAppWithoutTheGuard) {
    QTemporaryDir runtime;
    // A folder where the lock file must go: no one can hold it, root included.
    ASSERT_TRUE(QDir(runtime.path()).mkdir(QStringLiteral("quillmere.lock")));

    RunningStart first(runtime.path());
    EXPECT_EQ(first.claim(), SingleInstance::Claim::unguarded);
    EXPECT_TRUE(
        first.unguardedReason().contains(QStringLiteral("without its single-instance guard")))
        << first.unguardedReason().toStdString();
    EXPECT_TRUE(first.unguardedReason().contains(QStringLiteral("it is a folder")))
        << first.unguardedReason().toStdString();

    // The unguarded start still replies, so a later start raises it.
    SingleInstance second(runtime.path(), patientWaitMs);
    EXPECT_EQ(second.claim(), SingleInstance::Claim::alreadyRunning);
    EXPECT_TRUE(testsupport::waitUntil([&first] { return first.raised() == 1; }));
}

TEST(SingleInstanceTest, AHolderThatDoesNotAnswerLetsTheAppStartWithoutTheGuard) {
    QTemporaryDir runtime;
    // A live process holds the lock but never listens: it hangs, or it is
    // not this app. The start waits for it as long as it is told, no longer.
    const lockfiles::Attempt holder = lockfiles::tryTake(
        runtime.filePath(QStringLiteral("quillmere.lock")), lockfiles::Mode::exclusive);
    ASSERT_TRUE(holder.lock.isHeld());

    SingleInstance start(runtime.path(), 300);
    EXPECT_EQ(start.claim(), SingleInstance::Claim::unguarded);
    EXPECT_TRUE(start.unguardedReason().contains(QStringLiteral("does not answer")))
        << start.unguardedReason().toStdString();
}

// On a busy machine the first start may take many seconds to build its
// window. It answers from a thread of its own the moment it holds the lock,
// so a later start never gives up on it and runs beside it.
TEST(SingleInstanceTest, AFirstStartStillBuildingItsWindowAnswersALaterOne) {
    QTemporaryDir runtime;
    RunningStart first(runtime.path());
    ASSERT_EQ(first.claim(), SingleInstance::Claim::guarded);
    QSemaphore windowBuilt;
    first.keepBusyUntil(windowBuilt);

    SingleInstance second(runtime.path());
    EXPECT_EQ(second.claim(), SingleInstance::Claim::alreadyRunning)
        << second.unguardedReason().toStdString();
    // The window is raised once the first start's thread is free again.
    EXPECT_EQ(first.raised(), 0);
    windowBuilt.release();
    EXPECT_TRUE(testsupport::waitUntil([&first] { return first.raised() == 1; }));
}

// A holder in another process that ends while a later start waits for its
// answer leaves it the lock, also before its parent, slow on a busy machine,
// has waited for it.
TEST(SingleInstanceTest, AHolderThatEndsWhileALaterStartWaitsLeavesItTheLock) {
    QTemporaryDir runtime;
    const QString lockPath = runtime.filePath(QStringLiteral("quillmere.lock"));
    int ready[2];
    int go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    std::fflush(stdout);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const lockfiles::Attempt lock = lockfiles::tryTake(lockPath, lockfiles::Mode::exclusive);
        const char taken = lock.lock.isHeld() ? 1 : 0;
        (void)!::write(ready[1], &taken, 1);
        char byte = 0;
        (void)!::read(go[0], &byte, 1);
        ::_exit(0);
    }
    char taken = 0;
    ASSERT_EQ(::read(ready[0], &taken, 1), 1);
    ASSERT_EQ(taken, 1);

    // The holder ends as the later start begins to wait for it.
    (void)!::write(go[1], "g", 1);
    SingleInstance start(runtime.path(), patientWaitMs);
    EXPECT_EQ(start.claim(), SingleInstance::Claim::guarded)
        << start.unguardedReason().toStdString();
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
}

// The system completes a connection to the socket of a copy that is hung;
// were that an answer, no later start would ever run. Only the app's reply
// counts: a holder that hangs up or says something else is not the app and
// is not waited for, and a silent one only as long as the start is told.
TEST(SingleInstanceTest, ASilentOrForeignHolderDoesNotKeepTheNextFromRunning) {
    enum class Holder {
        unscheduled, // listens, but its event loop never runs
        silent,      // takes the connection and says nothing
        hangsUp,     // takes the connection and closes it without a word
        wrongReply,  // says something other than the app's reply
    };
    struct Case {
        const char* name;
        Holder holder;
        int waitMs;
    };
    const Case cases[] = {
        {"unscheduled", Holder::unscheduled, 300},
        {"silent", Holder::silent, 300},
        {"hangs up", Holder::hangsUp, patientWaitMs},
        {"wrong reply", Holder::wrongReply, patientWaitMs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir runtime;
        const QString socketPath = runtime.filePath(QStringLiteral("quillmere.socket"));
        const lockfiles::Attempt lock = lockfiles::tryTake(
            runtime.filePath(QStringLiteral("quillmere.lock")), lockfiles::Mode::exclusive);
        ASSERT_TRUE(lock.lock.isHeld());

        // In this thread, the server's event loop does not run while claim()
        // waits: the system accepts the connection and nothing else happens.
        std::unique_ptr<QLocalServer> unscheduled;
        std::unique_ptr<InOwnThread<QLocalServer>> running;
        if (c.holder == Holder::unscheduled) {
            unscheduled = std::make_unique<QLocalServer>();
            ASSERT_TRUE(unscheduled->listen(socketPath));
        } else {
            running = std::make_unique<InOwnThread<QLocalServer>>(new QLocalServer);
            bool listening = false;
            const Holder holder = c.holder;
            running->run([&listening, &socketPath, holder](QLocalServer* server) {
                listening = server->listen(socketPath);
                QObject::connect(server, &QLocalServer::newConnection, server, [server, holder] {
                    while (QLocalSocket* socket = server->nextPendingConnection()) {
                        if (holder == Holder::wrongReply)
                            socket->write("hello\n");
                        if (holder != Holder::silent)
                            socket->disconnectFromServer();
                    }
                });
            });
            ASSERT_TRUE(listening);
        }

        QElapsedTimer timer;
        timer.start();
        SingleInstance start(runtime.path(), c.waitMs);
        EXPECT_EQ(start.claim(), SingleInstance::Claim::unguarded);
        EXPECT_TRUE(start.unguardedReason().contains(QStringLiteral("does not answer")))
            << start.unguardedReason().toStdString();
        EXPECT_LT(timer.elapsed(), patientWaitMs / 2);
    }
}

// A runtime folder with a long path leaves a socket's own path no room in
// its address (107 bytes): the first start is still reached, and a later one
// hands over to it at once.
TEST(SingleInstanceTest, ARuntimeFolderWithALongPathStillHandsOver) {
    QTemporaryDir top;
    const QString runtime = top.filePath(QString(120, u'r'));
    ASSERT_TRUE(QDir().mkpath(runtime));
    RunningStart first(runtime);
    ASSERT_EQ(first.claim(), SingleInstance::Claim::guarded)
        << first.unguardedReason().toStdString();

    SingleInstance second(runtime, patientWaitMs);
    EXPECT_EQ(second.claim(), SingleInstance::Claim::alreadyRunning)
        << second.unguardedReason().toStdString();
    EXPECT_TRUE(testsupport::waitUntil([&first] { return first.raised() == 1; }));
}

// A first start that cannot listen says why, and lets the lock go: a later
// start does not wait for an answer that cannot come.
TEST(SingleInstanceTest, AStartThatCannotListenSaysWhyAndIsNotWaitedFor) {
    QTemporaryDir runtime;
    // A folder with something in it where the socket must go: no one can
    // listen there, root included.
    testsupport::writeFile(runtime.filePath(QStringLiteral("quillmere.socket/kept")), "x");

    RunningStart first(runtime.path());
    EXPECT_EQ(first.claim(), SingleInstance::Claim::unguarded);
    EXPECT_TRUE(first.unguardedReason().contains(QStringLiteral("cannot listen on")))
        << first.unguardedReason().toStdString();

    QElapsedTimer timer;
    timer.start();
    SingleInstance second(runtime.path(), patientWaitMs);
    EXPECT_EQ(second.claim(), SingleInstance::Claim::unguarded);
    EXPECT_TRUE(second.unguardedReason().contains(QStringLiteral("cannot listen on")))
        << second.unguardedReason().toStdString();
    EXPECT_LT(timer.elapsed(), patientWaitMs / 2);
}

// Whatever a crashed start or an earlier version left in the lock's place (a
// process id that a sandbox gives the next start too, another host's name)
// never delays the next start: the lock is the kernel's, and went with the
// process that held it.
TEST(SingleInstanceTest, WhatACrashedStartLeftNeverDelaysTheNext) {
    // A lock on this machine names the program that runs as `pid`, here the
    // test's own; one of another machine names another machine and boot.
    const auto lockNaming = [](qint64 pid, bool elsewhere) {
        const QByteArray program =
            QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8();
        if (elsewhere)
            return QByteArray::number(pid) + '\n' + program +
                   "\nelsewhere.example\n0123456789abcdef0123456789abcdef\n"
                   "01234567-89ab-cdef-0123-456789abcdef\n";
        return QByteArray::number(pid) + '\n' + program + '\n' +
               QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
               QSysInfo::bootUniqueId() + '\n';
    };
    const auto killedWhileRunning = [](bool inSandbox) {
        return [inSandbox](const QString& runtime) {
            const testsupport::ChildRun crashed = testsupport::runInChild(
                [&] {
                    SingleInstance start(runtime);
                    ASSERT_EQ(start.claim(), SingleInstance::Claim::guarded)
                        << start.unguardedReason().toStdString();
                    ::raise(SIGKILL);
                },
                inSandbox);
            EXPECT_EQ(crashed.status, -SIGKILL);
        };
    };
    struct Case {
        const char* name;
        bool inSandbox; // the next start runs in a PID namespace of its own
        std::function<void(const QString& runtime)> leave;
    };
    const Case cases[] = {
        {"a start killed while it ran", false, killedWhileRunning(false)},
        {"a start killed in a sandbox, the next started in another", true,
         killedWhileRunning(true)},
        {"a lock file that names the starting process", true,
         [&](const QString& runtime) {
             testsupport::writeFile(runtime + "/quillmere.lock",
                                    lockNaming(testsupport::namespacedPid, false));
         }},
        {"a lock file that names another host", false,
         [&](const QString& runtime) {
             testsupport::writeFile(runtime + "/quillmere.lock", lockNaming(4242, true));
         }},
        {"an empty lock file, as a power cut leaves one", false,
         [&](const QString& runtime) { testsupport::writeFile(runtime + "/quillmere.lock", {}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir runtime;
        c.leave(runtime.path());
        const testsupport::ChildRun next = testsupport::runInChild(
            [&] {
                SingleInstance start(runtime.path(), 20000);
                EXPECT_EQ(start.claim(), SingleInstance::Claim::guarded)
                    << start.unguardedReason().toStdString();
            },
            c.inSandbox, 60);
        EXPECT_TRUE(next.ended) << "the next start had not ended after " << next.elapsedMs << " ms";
        EXPECT_EQ(next.status, 0);
        EXPECT_LT(next.elapsedMs, 10000);
    }
}
