#include "platform/network/single_instance.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>

// Two running copies would each write their whole project list and lose the
// other's projects: a second start only raises the first one's window.
TEST(SingleInstanceTest, ASecondStartRaisesTheFirstAndDoesNotRun) {
    QTemporaryDir runtime;
    SingleInstance first(runtime.path());
    ASSERT_EQ(first.claim(), SingleInstance::Claim::guarded);
    QSignalSpy raised(&first, &SingleInstance::activationRequested);

    SingleInstance second(runtime.path());
    EXPECT_EQ(second.claim(), SingleInstance::Claim::alreadyRunning);
    EXPECT_TRUE(raised.count() == 1 || raised.wait(60000));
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
    SingleInstance afterCrash(runtime.path());
    EXPECT_EQ(afterCrash.claim(), SingleInstance::Claim::guarded);
    SingleInstance second(runtime.path());
    EXPECT_EQ(second.claim(), SingleInstance::Claim::alreadyRunning);
}

// A lock that cannot be taken must not keep the app from starting: only a
// first start that answers ends a later one.
TEST(SingleInstanceTest, ALockThatCannotBeTakenStartsTheAppWithoutTheGuard) {
    QTemporaryDir runtime;
    // A folder where the lock file must go: no one can hold it, root included.
    ASSERT_TRUE(QDir(runtime.path()).mkdir(QStringLiteral("quillmere.lock")));

    SingleInstance first(runtime.path());
    EXPECT_EQ(first.claim(), SingleInstance::Claim::unguarded);
    EXPECT_TRUE(
        first.unguardedReason().contains(QStringLiteral("without its single-instance guard")))
        << first.unguardedReason().toStdString();
    EXPECT_TRUE(first.unguardedReason().contains(QStringLiteral("it is a folder")))
        << first.unguardedReason().toStdString();

    // The unguarded start still answers, so a later start raises it.
    QSignalSpy raised(&first, &SingleInstance::activationRequested);
    SingleInstance second(runtime.path());
    EXPECT_EQ(second.claim(), SingleInstance::Claim::alreadyRunning);
    EXPECT_TRUE(raised.count() == 1 || raised.wait(2000));
}

TEST(SingleInstanceTest, AHolderThatDoesNotAnswerLetsTheAppStartWithoutTheGuard) {
    QTemporaryDir runtime;
    // A live process holds the lock but never listens: it hangs, or it is
    // not this app.
    QLockFile holder(runtime.filePath(QStringLiteral("quillmere.lock")));
    holder.setStaleLockTime(0);
    ASSERT_TRUE(holder.tryLock(0));

    SingleInstance start(runtime.path());
    EXPECT_EQ(start.claim(), SingleInstance::Claim::unguarded);
    EXPECT_TRUE(start.unguardedReason().contains(QStringLiteral("does not answer")))
        << start.unguardedReason().toStdString();
}
