#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <time.h>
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
// named before the program stops. The limit counts the time the case could
// run: on a machine busier than its cores the case's thread waits for a
// processor, and that wait is not the case's. A case that sleeps or spins
// still meets the limit at its time, and any case meets it once the wall
// clock has run five times the usual limit, well before CTest's timeout.
// QUILLMERE_TEST_CASE_SECONDS sets another limit, for the test of this watch.
unsigned caseLimitSeconds = testsupport::caseSeconds;
char hungCase[512];
size_t hungCaseLength = 0;
long long caseStartNs = 0;
long long caseStartWaitNs = 0;

long long nowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// How long the main thread has waited for a processor while it could run,
// from its scheduler statistics ("<ran> <waited> <slices>", in nanoseconds);
// 0 where the system keeps none. Read from the alarm's handler, so it uses
// system calls alone.
long long processorWaitNs() {
    const int fd = open("/proc/self/schedstat", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char text[96];
    const ssize_t length = read(fd, text, sizeof text - 1);
    close(fd);
    if (length <= 0)
        return 0;
    ssize_t i = 0;
    while (i < length && text[i] != ' ')
        ++i;
    long long waited = 0;
    for (++i; i < length && text[i] >= '0' && text[i] <= '9'; ++i)
        waited = waited * 10 + (text[i] - '0');
    return waited;
}

void onCaseAlarm(int) {
    const int savedErrno = errno;
    const long long wall = nowNs() - caseStartNs;
    const long long ran = wall - (processorWaitNs() - caseStartWaitNs);
    const long long left = caseLimitSeconds * 1000000000LL - ran;
    if (left > 0 && wall < 5LL * testsupport::caseSeconds * 1000000000LL) {
        alarm(unsigned(left / 1000000000LL) + 1);
        errno = savedErrno;
        return;
    }
    (void)!write(STDERR_FILENO, hungCase, hungCaseLength);
    _exit(1);
}

class HangWatch : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& info) override {
        const int length =
            std::snprintf(hungCase, sizeof hungCase, "\n[  HUNG    ] %s.%s ran past %u s\n",
                          info.test_suite_name(), info.name(), caseLimitSeconds);
        hungCaseLength = length < 0 ? 0 : std::min(size_t(length), sizeof hungCase - 1);
        caseStartNs = nowNs();
        caseStartWaitNs = processorWaitNs();
        alarm(caseLimitSeconds);
    }
    void OnTestEnd(const ::testing::TestInfo&) override { alarm(0); }
};

// A QTest check (QVERIFY, QCOMPARE, the QTRY family, and the checks inside
// QTest's own helpers) records its failure in QTest's state, where GoogleTest never looks,
// and returns from the case, which then prints OK. So every case runs in a
// QTest session of its own that logs to a file, and a case that ends with a
// QTest failure recorded fails with what the session logged: the failed check
// with its place, and the Qt messages of that case.
class QtTestChecks : public ::testing::EmptyTestEventListener {
public:
    QtTestChecks(const char* program, const QString& logPath)
        : m_program(program)
        , m_logPath(logPath)
        , m_output((logPath + QStringLiteral(",txt")).toLocal8Bit()) {}

private:
    void OnTestStart(const ::testing::TestInfo&) override {
        char output[] = "-o";
        char maxWarnings[] = "-maxwarnings";
        char unlimited[] = "0";
        char* arguments[] = {
            const_cast<char*>(m_program), output, m_output.data(), maxWarnings, unlimited, nullptr};
        QTest::qInit(&m_session, 5, arguments);
        // The session's handler keeps messages in the log; a fatal one must
        // still reach the terminal before the program stops.
        sessionHandler = qInstallMessageHandler(echoFatal);
    }

    void OnTestEnd(const ::testing::TestInfo&) override {
        const bool failed = QTest::currentTestFailed();
        QTest::qCleanup();
        if (!failed)
            return;
        const QString log = sessionLog();
        // Reported at the failed check's own place where the log names it.
        static const QRegularExpression place(QStringLiteral("Loc: \\[(.+)\\((\\d+)\\)\\]"));
        const QRegularExpressionMatch match = place.match(log);
        const QByteArray file = match.hasMatch() ? match.captured(1).toLocal8Bit() : QByteArray();
        ADD_FAILURE_AT(match.hasMatch() ? file.constData() : __FILE__,
                       match.hasMatch() ? match.captured(2).toInt() : __LINE__)
            << "A Qt Test check failed:\n"
            << log.toStdString();
    }

    // The log without the session's own frame: its start, configuration and totals.
    QString sessionLog() const {
        QFile file(m_logPath);
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("(the check's log could not be read)");
        QStringList kept;
        for (const QString& line : QString::fromLocal8Bit(file.readAll()).split(u'\n')) {
            if (!line.startsWith(QLatin1String("*********")) &&
                !line.startsWith(QLatin1String("Config: ")) &&
                !line.startsWith(QLatin1String("Totals: ")) && !line.isEmpty())
                kept.append(line);
        }
        return kept.join(u'\n');
    }

    static void echoFatal(QtMsgType type, const QMessageLogContext& context,
                          const QString& message) {
        if (type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
        sessionHandler(type, context, message);
    }

    static inline QtMessageHandler sessionHandler = nullptr;
    QObject m_session;
    const char* m_program;
    QString m_logPath;
    QByteArray m_output;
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
    // A case that crashes or hangs ends the program at once: what it printed
    // before must already be out, not in a buffer that is never written.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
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
    if (const char* limit = std::getenv("QUILLMERE_TEST_CASE_SECONDS");
        limit && std::atoi(limit) > 0)
        caseLimitSeconds = unsigned(std::atoi(limit));
    std::signal(SIGALRM, onCaseAlarm);
    auto& listeners = ::testing::UnitTest::GetInstance()->listeners();
    listeners.Append(new HangWatch);
    // Appended after the printer, so it ends each case before the printer reports it.
    listeners.Append(new QtTestChecks(argv[0], settingsDir.filePath(QStringLiteral("qtest.log"))));
    return RUN_ALL_TESTS();
}
