#include "platform/network/single_instance.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>

// Two running copies would each write their whole project list and lose the
// other's projects: a second start only raises the first one's window.
TEST(SingleInstanceTest, ASecondStartRaisesTheFirstAndDoesNotRun) {
    QTemporaryDir runtime;
    SingleInstance first(runtime.path());
    ASSERT_TRUE(first.claim());
    QSignalSpy raised(&first, &SingleInstance::activationRequested);

    SingleInstance second(runtime.path());
    EXPECT_FALSE(second.claim());
    EXPECT_TRUE(raised.count() == 1 || raised.wait(60000));
}

TEST(SingleInstanceTest, TheNextStartRunsOnceTheFirstHasEndedOrCrashed) {
    QTemporaryDir runtime;
    {
        SingleInstance first(runtime.path());
        ASSERT_TRUE(first.claim());
    }
    {
        SingleInstance next(runtime.path());
        EXPECT_TRUE(next.claim());
    }

    // A crashed start leaves its lock (naming a process that is gone) and its socket.
    // 4194303 is above any process id Linux hands out by default.
    testsupport::writeFile(runtime.filePath(QStringLiteral("quillmere.lock")),
                           QByteArray::number(qint64(4194303)) + "\nquillmere\n" +
                               QSysInfo::machineHostName().toUtf8() + "\n");
    testsupport::writeFile(runtime.filePath(QStringLiteral("quillmere.socket")), "");
    SingleInstance afterCrash(runtime.path());
    EXPECT_TRUE(afterCrash.claim());
    SingleInstance second(runtime.path());
    EXPECT_FALSE(second.claim());
}
