#include <gtest/gtest.h>

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <cstring>

#include <unistd.h>

#ifdef QUILLMERE_TEST_GUI
#include "ui/motion.h"

#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

namespace {

// CTest runs each program as one test, so its timeout could not say which
// case hung: each case gets its own limit, and the one that overruns it is
// named before the program stops.
constexpr unsigned kCaseSeconds = 120;
char hungCase[512];
size_t hungCaseLength = 0;

void reportHungCase(int) {
    (void)!write(STDERR_FILENO, hungCase, hungCaseLength);
    _exit(1);
}

class HangWatch : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& info) override {
        const int length =
            std::snprintf(hungCase, sizeof hungCase, "\n[  HUNG    ] %s.%s ran past %u s\n",
                          info.test_suite_name(), info.name(), kCaseSeconds);
        hungCaseLength = length < 0 ? 0 : std::min(size_t(length), sizeof hungCase - 1);
        alarm(kCaseSeconds);
    }
    void OnTestEnd(const ::testing::TestInfo&) override { alarm(0); }
};

#ifdef QUILLMERE_TEST_GUI
// The offscreen platform says on every window that it cannot do what only a
// window manager does; a failing program's output keeps only what matters.
QtMessageHandler defaultHandler = nullptr;

void quietOffscreenNotices(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    defaultHandler(type, context, message);
}
#endif

} // namespace

int main(int argc, char** argv) {
    // The real settings store is never touched: every test program gets its own.
    QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    QStandardPaths::setTestModeEnabled(true);

#ifdef QUILLMERE_TEST_GUI
    defaultHandler = qInstallMessageHandler(quietOffscreenNotices);
    // Widgets show their end states at once; a test of an animation's own
    // course turns motion back on and waits for what it expects.
    motion::setEnabled(false);
#endif

    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    std::signal(SIGALRM, reportHungCase);
    ::testing::UnitTest::GetInstance()->listeners().Append(new HangWatch);
    return RUN_ALL_TESTS();
}
