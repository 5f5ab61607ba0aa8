// The program itself, started twice as a user starts it: the second start
// hands over to the first and ends, whatever the runtime folder's path.
#include "support/test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <memory>

namespace {

// Copies the system environment and points HOME, XDG_CONFIG_HOME and XDG_RUNTIME_DIR into the
// test's temporary folders. Starts given the same folders share one configuration and one runtime
// folder, which is how they find each other. The offscreen platform lets the window run without a
// display.
QProcessEnvironment startedIn(const QString& home, const QString& runtime) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

} // namespace

TEST(ProgramStart, ALaterStartAsksTheRunningOneToShowItsWindowAndEnds) {
    QTemporaryDir home;
    // Too long a path for a socket's address to hold the socket's own.
    const QString runtime = home.filePath(QString(110, u'r'));
    // The runtime folder is then limited to its owner (0700), as the XDG base directory rules
    // require of a runtime folder.
    ASSERT_TRUE(QDir().mkpath(runtime));
    ::chmod(QFile::encodeName(runtime).constData(), 0700);

    QProcess first;
    first.setProcessEnvironment(startedIn(home.path(), runtime));
    first.setProcessChannelMode(QProcess::MergedChannels);
    first.start(QStringLiteral(QUILLMERE_PROGRAM));
    ASSERT_TRUE(first.waitForStarted());
    // It listens from the moment it holds the lock.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return QFileInfo::exists(runtime + QStringLiteral("/quillmere.socket")) ||
               first.state() == QProcess::NotRunning;
    }));

    QProcess second;
    second.setProcessEnvironment(startedIn(home.path(), runtime));
    second.setProcessChannelMode(QProcess::MergedChannels);
    second.start(QStringLiteral(QUILLMERE_PROGRAM));
    // The second start gets half of the per-case time and is killed if it has not ended, so no
    // process outlives the test.
    const bool ended = second.waitForFinished(int(testsupport::caseSeconds) * 1000 / 2);
    const QString said = QString::fromLocal8Bit(second.readAll());
    if (!ended)
        second.kill();
    EXPECT_TRUE(ended) << said.toStdString();
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(said, QStringLiteral("Quillmere is already running: it was asked to show its "
                                   "window.\n"));

    // Killing the first start and then reading its merged output lets the test fail if it ever
    // mentioned the single-instance guard.
    first.kill();
    first.waitForFinished();
    const QString firstSaid = QString::fromLocal8Bit(first.readAll());
    EXPECT_FALSE(firstSaid.contains(QStringLiteral("single-instance guard")))
        << firstSaid.toStdString();
}

// A launcher clicked twice or three times after the window was killed: the
// starts all find the lock of the killed one, and one window runs.
TEST(ProgramStart, ThreeStartsAtOnceAfterAWindowWasKilledLeaveOneWindow) {
    QTemporaryDir home;
    const QString runtime = home.filePath(QStringLiteral("run"));
    ASSERT_TRUE(QDir().mkpath(runtime));
    ::chmod(QFile::encodeName(runtime).constData(), 0700);
    // Each start shares home and runtime with the others. It is returned without waiting, so
    // several can be launched at nearly the same moment.
    const auto started = [&] {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(startedIn(home.path(), runtime));
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->start(QStringLiteral(QUILLMERE_PROGRAM));
        return process;
    };
    std::unique_ptr<QProcess> window = started();
    // The start that survives one round becomes the window that is killed in the next. Round 1
    // therefore races against the leftovers of a window that itself won a race.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        ASSERT_TRUE(window->waitForStarted());
        ASSERT_TRUE(testsupport::waitUntil([&] {
            return QFileInfo::exists(runtime + QStringLiteral("/quillmere.socket")) ||
                   window->state() == QProcess::NotRunning;
        }));
        window->kill();
        window->waitForFinished();

        std::array<std::unique_ptr<QProcess>, 3> starts;
        for (auto& start : starts)
            start = started();
        const auto endedCount = [&] {
            int ended = 0;
            for (const auto& start : starts)
                ended += start->state() == QProcess::NotRunning ? 1 : 0;
            return ended;
        };
        // peek leaves the output unread, so the same text can be compared again once the processes
        // settle.
        const auto anyUnguarded = [&] {
            for (const auto& start : starts) {
                if (start->peek(start->bytesAvailable()).contains("single-instance guard"))
                    return true;
            }
            return false;
        };
        // Stops waiting early if any start reports the single-instance guard. Exactly two of the
        // three must then have ended.
        EXPECT_TRUE(testsupport::waitUntil([&] { return endedCount() >= 2 || anyUnguarded(); }));
        EXPECT_EQ(endedCount(), 2);
        // The killed window is dropped so that the first start still running becomes the new
        // window. Any further running start is reported as a second window and killed.
        window.reset();
        for (auto& start : starts) {
            const QString said = QString::fromLocal8Bit(start->peek(start->bytesAvailable()));
            if (start->state() != QProcess::NotRunning && !window) {
                window = std::move(start);
                EXPECT_FALSE(said.contains("single-instance guard")) << said.toStdString();
                continue;
            }
            if (start->state() != QProcess::NotRunning) {
                ADD_FAILURE() << "a second window runs: " << said.toStdString();
                start->kill();
                start->waitForFinished();
                continue;
            }
            EXPECT_EQ(said, QStringLiteral("Quillmere is already running: it was asked to show "
                                           "its window.\n"));
        }
        // A window must survive, because the next round kills it, as does the end of the test.
        ASSERT_TRUE(window);
    }
    window->kill();
    window->waitForFinished();
}
