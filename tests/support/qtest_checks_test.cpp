#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>

namespace {

// A helper whose check fails returns early; the case around it goes on and
// would pass if nothing else noticed.
void checkInHelper() {
    QVERIFY(1 + 1 == 3);
}

} // namespace

// Probes that fail only through QTest's checks. They are disabled, so they
// run only when the test below starts this program for them.
TEST(QtTestCheckProbe, DISABLED_Verify) {
    QVERIFY(false);
}

TEST(QtTestCheckProbe, DISABLED_Compare) {
    QCOMPARE(QStringLiteral("left"), QStringLiteral("right"));
}

TEST(QtTestCheckProbe, DISABLED_WaitedVerify) {
    // What the QTRY family does when its wait runs out.
    QVERIFY(QTest::qWaitFor([] { return false; }, 50));
}

TEST(QtTestCheckProbe, DISABLED_CheckInAHelper) {
    checkInHelper();
    SUCCEED();
}

TEST(QtTestCheckProbe, DISABLED_PassesAfterFailures) {
    QVERIFY(true);
    QCOMPARE(1, 1);
}

TEST(QtTestChecks, AFailingQTestCheckFailsItsCase) {
    QProcess probe;
    probe.setProcessChannelMode(QProcess::MergedChannels);
    probe.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=QtTestCheckProbe.*")});
    ASSERT_TRUE(probe.waitForFinished(int(testsupport::caseSeconds) * 1000));
    const QString output = QString::fromLocal8Bit(probe.readAll());
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(probe.exitCode(), 1) << output.toStdString();

    struct Row {
        const char* probe;
        bool fails;
        const char* logged;
    };
    const Row rows[] = {
        {"DISABLED_Verify", true, "'false' returned FALSE."},
        {"DISABLED_Compare", true, "Expected (QStringLiteral(\"right\")): \"right\""},
        {"DISABLED_WaitedVerify", true, "returned FALSE."},
        {"DISABLED_CheckInAHelper", true, "'1 + 1 == 3' returned FALSE."},
        {"DISABLED_PassesAfterFailures", false, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.probe);
        const QString verdict = (row.fails ? QStringLiteral("[  FAILED  ] QtTestCheckProbe.")
                                           : QStringLiteral("[       OK ] QtTestCheckProbe.")) +
                                QLatin1String(row.probe) + QStringLiteral(" (");
        EXPECT_TRUE(output.contains(verdict)) << output.toStdString();
        EXPECT_TRUE(output.contains(QLatin1String(row.logged))) << output.toStdString();
    }
    // The failure names the check's own place.
    EXPECT_TRUE(output.contains(QStringLiteral("qtest_checks_test.cpp(13)")))
        << output.toStdString();
}
