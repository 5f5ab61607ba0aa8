#include "platform/lock_files.h"

#include "support/test_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <mutex>
#include <optional>
#include <thread>

using lockfiles::Mode;

namespace {

// Whether a take blocks in flock on the file `inode` ("1: -> FLOCK ..." in
// /proc/locks).
bool aWaitBlocksOn(ino_t inode) {
    const QByteArray suffix = ':' + QByteArray::number(qulonglong(inode));
    for (const QByteArray& line : testsupport::readFile("/proc/locks").split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() > 6 && fields[1] == "->" && fields[2] == "FLOCK" &&
            fields[6].endsWith(suffix))
            return true;
    }
    return false;
}

class LockFilesTest : public ::testing::Test {
protected:
    QString path() const { return m_dir.filePath(QStringLiteral("a.lock")); }
    QTemporaryDir m_dir;
};

} // namespace

// Whom a held lock lets in. Letting go leaves the file where it is: copies
// that wait for the lock wait on that file.
TEST_F(LockFilesTest, ExclusiveAndSharedHoldersKeepEachOtherOut) {
    struct Case {
        Mode held;
        Mode wanted;
        bool letIn;
    };
    for (const Case& c :
         {Case{Mode::exclusive, Mode::exclusive, false}, Case{Mode::exclusive, Mode::shared, false},
          Case{Mode::shared, Mode::exclusive, false}, Case{Mode::shared, Mode::shared, true}}) {
        SCOPED_TRACE(testing::Message() << "held " << int(c.held) << ", wanted " << int(c.wanted));
        lockfiles::Attempt first = lockfiles::tryTake(path(), c.held);
        ASSERT_TRUE(first.lock.isHeld());
        lockfiles::Attempt second = lockfiles::tryTake(path(), c.wanted);
        EXPECT_EQ(second.lock.isHeld(), c.letIn);
        EXPECT_EQ(second.busy, !c.letIn);
        EXPECT_EQ(second.error, 0);
        first.lock.release();
        second.lock.release();
        EXPECT_TRUE(QFileInfo::exists(path()));
        EXPECT_TRUE(lockfiles::tryTake(path(), Mode::exclusive).lock.isHeld());
    }
}

// The kernel lets go of a lock the moment its holder's process ends, killed
// or not, whatever it wrote in the file: the next take has it at once, and
// reads what the holder noted of its unfinished work.
TEST_F(LockFilesTest, AHolderKilledWhileItHoldsTheLockLeavesItFreeWithItsNote) {
    for (const Mode mode : {Mode::exclusive, Mode::shared}) {
        SCOPED_TRACE(int(mode));
        int held[2];
        ASSERT_EQ(::pipe(held), 0);
        std::fflush(stdout);
        const pid_t holder = ::fork();
        ASSERT_GE(holder, 0);
        if (holder == 0) {
            lockfiles::Attempt attempt = lockfiles::tryTake(path(), mode);
            attempt.lock.setNote("halfway");
            (void)!::write(held[1], attempt.lock.isHeld() ? "y" : "n", 1);
            ::pause();
            ::_exit(0);
        }
        char byte = 0;
        ASSERT_EQ(::read(held[0], &byte, 1), 1);
        ASSERT_EQ(byte, 'y');
        EXPECT_TRUE(lockfiles::tryTake(path(), Mode::exclusive).busy);
        ::kill(holder, SIGKILL);
        ASSERT_EQ(::waitpid(holder, nullptr, 0), holder);

        lockfiles::Attempt next = lockfiles::tryTake(path(), Mode::exclusive);
        ASSERT_TRUE(next.lock.isHeld());
        EXPECT_EQ(next.lock.note(), "halfway");
        next.lock.setNote({});
    }
}

// A copy that waits for the lock waits on its file, and the kernel hands it
// the lock on that same file the moment its holder lets go, with what the
// holder noted: nobody who came later takes it on a file of its own. A wait
// given up on goes on, and hands on the lock it gets, still held.
TEST_F(LockFilesTest, AWaitIsHandedTheLockOnTheFileItWaitsOn) {
    for (const bool givenUp : {false, true}) {
        SCOPED_TRACE(givenUp ? "a wait given up on" : "a wait");
        lockfiles::Attempt holder = lockfiles::tryTake(path(), Mode::exclusive);
        ASSERT_TRUE(holder.lock.isHeld());
        holder.lock.setNote("halfway");
        struct stat held {};
        ASSERT_EQ(::stat(QFile::encodeName(path()).constData(), &held), 0);
        lockfiles::Attempt waited;
        if (givenUp) {
            std::mutex mutex;
            std::optional<lockfiles::Lock> handed;
            waited = lockfiles::take(path(), Mode::exclusive, 1, [&](lockfiles::Attempt over) {
                const std::lock_guard<std::mutex> guard(mutex);
                handed = std::move(over.lock);
            });
            EXPECT_TRUE(waited.busy);
            holder.lock.release();
            ASSERT_TRUE(testsupport::waitUntil([&] {
                const std::lock_guard<std::mutex> guard(mutex);
                return handed.has_value();
            }));
            waited.lock = std::move(*handed);
        } else {
            // Let go once the wait blocks on the file, as the kernel shows it.
            std::thread letsGo([&] {
                QElapsedTimer waited;
                waited.start();
                while (!aWaitBlocksOn(held.st_ino) && waited.elapsed() < testsupport::waitLimitMs)
                    std::this_thread::yield();
                holder.lock.release();
            });
            waited = lockfiles::take(path(), Mode::exclusive, testsupport::waitLimitMs);
            letsGo.join();
        }
        ASSERT_TRUE(waited.lock.isHeld());
        EXPECT_TRUE(lockfiles::tryTake(path(), Mode::exclusive).busy);
        EXPECT_EQ(waited.lock.note(), "halfway");
        struct stat now {};
        ASSERT_EQ(::stat(QFile::encodeName(path()).constData(), &now), 0);
        EXPECT_EQ(now.st_ino, held.st_ino);
        waited.lock.setNote({});
    }
}

// What stands in the lock's place, or a folder the user may not write, is
// said at once, and a pipe is never waited on.
TEST_F(LockFilesTest, ALockThatCannotBeHadSaysWhyAtOnce) {
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("a.lock")));
    const lockfiles::Attempt folder = lockfiles::tryTake(path(), Mode::exclusive);
    EXPECT_FALSE(folder.lock.isHeld());
    EXPECT_TRUE(folder.inTheWay);
    EXPECT_FALSE(folder.busy);

    const QString pipe = m_dir.filePath(QStringLiteral("pipe.lock"));
    ASSERT_TRUE(testsupport::makeFifo(pipe));
    const lockfiles::Attempt fifo = lockfiles::take(pipe, Mode::exclusive, 60000);
    EXPECT_FALSE(fifo.lock.isHeld());
    EXPECT_TRUE(fifo.inTheWay);

    QTemporaryDir shut;
    testsupport::asUnprivilegedUser({shut.path()}, [&] {
        ASSERT_EQ(::chmod(QFile::encodeName(shut.path()).constData(), 0500), 0);
        const lockfiles::Attempt refused =
            lockfiles::tryTake(shut.filePath(QStringLiteral("a.lock")), Mode::exclusive);
        EXPECT_FALSE(refused.lock.isHeld());
        EXPECT_EQ(refused.error, EACCES);
        EXPECT_FALSE(refused.inTheWay);
    });
}

// A lock file another user made (a copy run as root), which this user may
// not write, is still held in turn: holding it needs no write.
TEST_F(LockFilesTest, ALockFileThisUserMayNotWriteIsStillHeld) {
    QTemporaryDir folder;
    const QString lock = folder.filePath(QStringLiteral("a.lock"));
    testsupport::writeFile(lock, {});
    testsupport::asUnprivilegedUser({folder.path()}, [&] {
        ASSERT_EQ(::chmod(QFile::encodeName(lock).constData(), 0444), 0);
        lockfiles::Attempt first = lockfiles::tryTake(lock, Mode::exclusive);
        EXPECT_TRUE(first.lock.isHeld());
        EXPECT_TRUE(lockfiles::tryTake(lock, Mode::exclusive).busy);
    });
}
