#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

constexpr int probeLimitSeconds = 1;

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Runs this program's disabled probe `name` under a case limit of a few seconds.
QString runProbe(const char* name, int* exitCode) {
    QProcess probe;
    probe.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUILLMERE_TEST_CASE_SECONDS"),
                       QString::number(probeLimitSeconds));
    probe.setProcessEnvironment(environment);
    probe.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=HangWatchProbe.") + QLatin1String(name)});
    if (!probe.waitForFinished(int(testsupport::caseSeconds) * 1000))
        return QStringLiteral("(the probe did not end)");
    *exitCode = probe.exitCode();
    return QString::fromLocal8Bit(probe.readAll());
}

} // namespace

// Shares one processor with a process that never stops, so that it runs a
// little under the limit in well over the limit's time, as a case does on a
// busy machine.
TEST(HangWatchProbe, DISABLED_Starved) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const pid_t parent = ::getpid();
    const pid_t rival = ::fork();
    ASSERT_GE(rival, 0);
    if (rival == 0) {
        // Ends with the probe, also when the watch ends the probe first.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(0);
        for (;;) {
        }
    }
    QElapsedTimer wall;
    wall.start();
    const double start = threadSeconds();
    while (threadSeconds() - start < probeLimitSeconds * 0.75) {
    }
    ::kill(rival, SIGKILL);
    ::waitpid(rival, nullptr, 0);
    EXPECT_GT(wall.elapsed(), probeLimitSeconds * 1000) << "the probe was not starved";
}

TEST(HangWatchProbe, DISABLED_Sleeps) {
    for (int i = 0; i < 2 * probeLimitSeconds * 10; ++i)
        ::usleep(100 * 1000);
}

// The case limit counts what a case runs, not what it waits for a
// processor: a case starved on a busy machine is not called hung, and one
// that sleeps past the limit still is, and named.
TEST(HangWatch, AStarvedCaseIsNotCalledHungButOneThatSleepsIs) {
    int exitCode = -1;
    QString output = runProbe("DISABLED_Starved", &exitCode);
    EXPECT_EQ(exitCode, 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[       OK ] HangWatchProbe.DISABLED_Starved")))
        << output.toStdString();

    output = runProbe("DISABLED_Sleeps", &exitCode);
    EXPECT_EQ(exitCode, 1) << output.toStdString();
    EXPECT_TRUE(
        output.contains(QStringLiteral("[  HUNG    ] HangWatchProbe.DISABLED_Sleeps ran past %1 s")
                            .arg(probeLimitSeconds)))
        << output.toStdString();
}
