/*
 * Provides helpers for tests. Scoped guards swap HOME, the output sink and the file size limit,
 * and restore them when destroyed. Bodies run in forked children: as an unprivileged user, or in
 * their own PID namespace with a deadline. Each child reports through its exit code whether
 * failureCount grew while its body ran. Further helpers set up mount namespaces, the settings
 * file, files, links, FIFOs and tree snapshots. GoogleTest printers for QString and QByteArray
 * escape what cannot be seen.
 */
#include "support/test_support.h"

#include "platform/output.h"
#include "platform/settings_store.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace testsupport {

TempHome::TempHome()
    : m_previous(qgetenv("HOME")) {
    // HOME points at m_dir for the guard's lifetime; the destructor puts back the saved value.
    qputenv("HOME", QFile::encodeName(m_dir.path()));
}

TempHome::~TempHome() {
    qputenv("HOME", m_previous);
}

OutputCapture::OutputCapture() {
    // Every output line goes to m_lines until the destructor sets an empty sink.
    output::setSink([this](const QString& line) { m_lines.append(line); });
}

OutputCapture::~OutputCapture() {
    output::setSink({});
}

// Only the soft limit changes. SIGXFSZ is ignored so that a write past the limit fails with EFBIG
// instead of ending the process.
FileSizeLimit::FileSizeLimit(qint64 bytes) {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    m_previous = limit.rlim_cur;
    m_handler = std::signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = rlim_t(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

// Restores the saved soft limit and SIGXFSZ handler, after re-reading the current hard limit.
FileSizeLimit::~FileSizeLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(m_previous);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, m_handler);
}

namespace {

constexpr uid_t unprivilegedId = 65534;

// Gives `path` and everything below it (links themselves, not their targets)
// to the unprivileged user.
bool giveAway(const QString& path) {
    namespace fs = std::filesystem;
    // lchown changes a link itself, never its target.
    const auto own = [](const fs::path& entry) {
        return ::lchown(entry.c_str(), unprivilegedId, unprivilegedId) == 0;
    };
    const fs::path top(QFile::encodeName(path).toStdString());
    if (!own(top))
        return false;
    std::error_code ec;
    // symlink_status keeps a link to a folder from being entered.
    if (!fs::is_directory(fs::symlink_status(top, ec)))
        return true;
    // The iterator does not follow folder links by default, and stops on its first error, which
    // then makes the result false.
    for (fs::recursive_directory_iterator it(top, ec); !ec && it != fs::end(it); it.increment(ec)) {
        if (!own(it->path()))
            return false;
    }
    return !ec;
}

} // namespace

// Counts the failed parts of the running case; 0 outside a case. Forked children compare it before
// and after their body.
int failureCount() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!info)
        return 0;
    const ::testing::TestResult* result = info->result();
    int failures = 0;
    for (int i = 0; i < result->total_part_count(); ++i) {
        if (result->GetTestPartResult(i).failed())
            ++failures;
    }
    return failures;
}

void asUnprivilegedUser(const QStringList& owned, const std::function<void()>& body) {
    // Without root the user cannot be changed, so the body runs here as the current user.
    if (::geteuid() != 0) {
        body();
        return;
    }
    // The store's folder, and the folder the test main made for it.
    const QDir settings =
        QFileInfo(QSettings(QSettings::NativeFormat, QSettings::UserScope,
                            QStringLiteral("Quillmere"), QStringLiteral("Quillmere"))
                      .fileName())
            .absoluteDir();
    QStringList given = owned;
    // The settings folder and its parent are handed over so that the body can still write settings
    // once it is the unprivileged user.
    given << settings.absolutePath() << QFileInfo(settings.absolutePath()).absolutePath();
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0) << "fork: " << std::strerror(errno);
    if (child == 0) {
        const int failuresBefore = failureCount();
        bool ready = true;
        for (const QString& path : given) {
            // Paths that do not exist are skipped.
            if (QFileInfo::exists(path) && !giveAway(path)) {
                ADD_FAILURE() << "Could not give " << path.toStdString() << " to user "
                              << unprivilegedId << ": " << std::strerror(errno);
                ready = false;
            }
        }
        // Groups and gid are dropped before uid, because after setuid the process can no longer
        // change them.
        if (ready && (::setgroups(0, nullptr) != 0 || ::setgid(unprivilegedId) != 0 ||
                      ::setuid(unprivilegedId) != 0)) {
            ADD_FAILURE() << "Could not become user " << unprivilegedId << ": "
                          << std::strerror(errno);
            ready = false;
        }
        // A body skipped here has already added a failure, so the child exits 1.
        if (ready)
            body();
        std::fflush(stdout);
        std::fflush(stderr);
        ::_exit(failureCount() > failuresBefore ? 1 : 0);
    }
    int status = 0;
    pid_t waited;
    // Retries a wait that a signal interrupted.
    do
        waited = ::waitpid(child, &status, 0);
    while (waited < 0 && errno == EINTR);
    ASSERT_EQ(waited, child) << "waitpid: " << std::strerror(errno);
    if (WIFSIGNALED(status))
        ADD_FAILURE() << "The case's run as user " << unprivilegedId << " ended by signal "
                      << WTERMSIG(status);
    else if (WEXITSTATUS(status) != 0)
        ADD_FAILURE() << "The case failed as user " << unprivilegedId
                      << " (its failures are above)";
}

namespace {

// Waits for `process` and gives how it ended: its exit code, or minus the
// signal that ended it.
int endOf(pid_t process) {
    // 125 when the wait fails. Exit 3 gives 3; death by SIGKILL gives -9.
    int status = 0;
    pid_t waited;
    do
        waited = ::waitpid(process, &status, 0);
    while (waited < 0 && errno == EINTR);
    if (waited != process)
        return 125;
    return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
}

// An end handed up as an exit code: a signal is 128 and its number.
[[noreturn]] void endAs(int end) {
    ::_exit(end < 0 ? 128 - end : end);
}

} // namespace

ChildRun runInChild(const std::function<void()>& body, bool ownPidNamespace,
                    unsigned deadlineSeconds) {
    std::fflush(stdout);
    std::fflush(stderr);
    QElapsedTimer timer;
    timer.start();
    const pid_t child = ::fork();
    if (child < 0) {
        ADD_FAILURE() << "fork: " << std::strerror(errno);
        return {};
    }
    if (child == 0) {
        // One group, so that a deadline ends the namespace's processes too.
        ::setpgid(0, 0);
        if (ownPidNamespace) {
            // A plain unshare needs privilege; otherwise a user namespace is added, which makes an
            // unprivileged unshare possible.
            constexpr int spaces = CLONE_NEWPID | CLONE_NEWNS;
            if (::unshare(spaces) != 0 && ::unshare(CLONE_NEWUSER | spaces) != 0) {
                std::fprintf(stderr, "Could not make a PID namespace: %s\n", std::strerror(errno));
                ::_exit(125);
            }
            // The namespace's first process is its init, which the kernel
            // spares every signal it has no handler for, SIGKILL from inside
            // included: the body runs in the first process init starts.
            const pid_t init = ::fork();
            // After unshare(CLONE_NEWPID) the caller stays outside the new namespace; its next
            // child becomes the namespace's init. This process waits for init and hands its end
            // up.
            if (init != 0)
                endAs(init < 0 ? 125 : endOf(init));
            // What the namespace's processes see of processes is theirs alone,
            // as `unshare --pid --fork --mount-proc` shows it.
            if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                ::mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) != 0) {
                // Making mounts private first keeps the new /proc out of the namespace the child
                // came from.
                std::fprintf(stderr, "Could not mount /proc: %s\n", std::strerror(errno));
                ::_exit(125);
            }
            // Init forks the worker that runs the body, and then waits for it.
            const pid_t worker = ::fork();
            if (worker != 0)
                endAs(worker < 0 ? 125 : endOf(worker));
        }
        const int failuresBefore = failureCount();
        body();
        std::fflush(stdout);
        std::fflush(stderr);
        ::_exit(failureCount() > failuresBefore ? 1 : 0);
    }
    ChildRun run;
    int status = 0;
    // Polls every 5 ms, so elapsedMs is accurate to about that step.
    while (::waitpid(child, &status, WNOHANG) == 0) {
        // The child's group is killed, and then the child itself, in case it has not yet made its
        // group.
        if (timer.elapsed() >= qint64(deadlineSeconds) * 1000) {
            ::kill(-child, SIGKILL);
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            // ended stays false here, and status keeps its default.
            run.elapsedMs = timer.elapsed();
            return run;
        }
        ::usleep(5000);
    }
    run.ended = true;
    run.elapsedMs = timer.elapsed();
    // Through a namespace, a signal arrives as an exit code. SIGKILL to the body: the worker ends
    // with -9, init exits 137, the child exits 137, and 128 - 137 gives -9 again.
    run.status = WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
    // A namespace's processes hand a signal up as an exit code.
    if (ownPidNamespace && run.status > 128)
        run.status = 128 - run.status;
    return run;
}

// A plain unshare is tried first. In the fallback user namespace the process's own uid and gid are
// mapped to themselves, and setgroups must be denied before gid_map can be written.
bool ownMountNamespace() {
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    bool ready = ::unshare(CLONE_NEWNS) == 0;
    if (!ready && ::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0) {
        writeFile("/proc/self/setgroups", "deny");
        writeFile("/proc/self/uid_map",
                  QByteArray::number(uid) + ' ' + QByteArray::number(uid) + " 1");
        writeFile("/proc/self/gid_map",
                  QByteArray::number(gid) + ' ' + QByteArray::number(gid) + " 1");
        ready = true;
    }
    // Mounts made here never reach the namespace it came from.
    return ready && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Parent folders are created first; the FIFO is readable and writable by its owner only.
bool makeFifo(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

void clearSettings() {
    SettingsStore& store = SettingsStore::instance();
    // A store of the case before that gave up on another copy's store still
    // waits for it out of sight, and holds the lock once it has it, until the
    // events of this process take it.
    if (store.waitsForTheLock())
        waitUntil([&store] { return !store.waitsForTheLock(); });
    store.discardPending();
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quillmere"),
                       QStringLiteral("Quillmere"));
    settings.clear();
    settings.sync();
}

// The stamp is shared by all calls: the first write gets time 1000000, the next 1000001, so no two
// writes carry the same time.
void writeSettingsFile(const QByteArray& text) {
    // Each write gets a time of its own, long past.
    static time_t stamp = 1'000'000;
    const QString file = QSettings(QSettings::NativeFormat, QSettings::UserScope,
                                   QStringLiteral("Quillmere"), QStringLiteral("Quillmere"))
                             .fileName();
    writeFile(file, text);
    const timespec times[2] = {{stamp, 0}, {stamp, 0}};
    ++stamp;
    ::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0);
}

// An undefined value removes the key; any other value, null included, sets it.
QJsonValue withKey(QJsonObject object, const QString& key, const QJsonValue& value) {
    if (value.isUndefined())
        object.remove(key);
    else
        object.insert(key, value);
    return object;
}

// Builds a name of exactly `bytes` UTF-8 bytes: ".md" takes 3, repeated units fill the room, and
// 'a's pad the rest. For bytes 10 and unit "é" (2 bytes): room 7, three units make 6 bytes, plus
// one 'a' and ".md".
QString nameOfBytes(int bytes, const QString& unit) {
    const int unitBytes = int(unit.toUtf8().size());
    const int room = bytes - 3;
    QString name;
    for (int i = 0; i < room / unitBytes; ++i)
        name += unit;
    return name + QString(room % unitBytes, u'a') + QStringLiteral(".md");
}

// Parent folders are created first; the path is returned whether or not the write succeeded.
QString writeFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
    return path;
}

// Each break is paired with the name a test shows it by.
QList<LineBreak> lineBreaks() {
    return {{"LF", QStringLiteral("\n")},      {"CR", QStringLiteral("\r")},
            {"CR LF", QStringLiteral("\r\n")}, {"VT", QStringLiteral("\v")},
            {"FF", QStringLiteral("\f")},      {"NEL", QString(QChar(0x85))},
            {"LS", QString(QChar(0x2028))},    {"PS", QString(QChar(0x2029))}};
}

// An empty array when the file cannot be opened.
QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// exists() follows links, so a link whose target is missing is found only by isSymLink().
bool existsOrLink(const QString& path) {
    return QFileInfo(path).exists() || QFileInfo(path).isSymLink();
}

bool makeLink(const QString& target, const QString& linkPath) {
    QDir().mkpath(QFileInfo(linkPath).absolutePath());
    return QFile::link(target, linkPath);
}

// Maps each path below the folder to what it holds: a link to "link:" plus its target, a folder to
// "dir", a file to its bytes. Hidden and system entries are included, and links are recorded but
// not followed.
QMap<QString, QByteArray> snapshotTree(const QString& folder) {
    QMap<QString, QByteArray> entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        if (info.isSymLink())
            entries.insert(path, "link:" + info.symLinkTarget().toUtf8());
        else if (info.isDir())
            entries.insert(path, "dir");
        else
            entries.insert(path, readFile(path));
    }
    return entries;
}

} // namespace testsupport

namespace {

// How a quoted text spells a character it cannot hold as it is, if shortly.
const char* shortEscape(char32_t c) {
    // nullptr means the character has no short escape.
    switch (c) {
    case u'"':
        return "\\\"";
    case u'\\':
        return "\\\\";
    case u'\n':
        return "\\n";
    case u'\r':
        return "\\r";
    case u'\t':
        return "\\t";
    default:
        return nullptr;
    }
}

} // namespace

void PrintTo(const QString& text, std::ostream* out) {
    *out << '"';
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        const QChar::Category category = QChar::category(c);
        if (const char* shortly = shortEscape(c)) {
            *out << shortly;
        } else if (category == QChar::Other_Control || category == QChar::Other_Format ||
                   category == QChar::Other_Surrogate || category == QChar::Separator_Line ||
                   category == QChar::Separator_Paragraph) {
            char escape[12];
            std::snprintf(escape, sizeof escape, c > 0xFFFF ? "\\U%08x" : "\\u%04x", uint(c));
            *out << escape;
        } else {
            *out << QString::fromUcs4(&c, 1).toStdString();
        }
    }
    *out << '"';
}

// char may be signed, so bytes from 0x80 up are negative and fail the printable test; they print
// as \x plus hex digits, 0xEF as \xEF.
void PrintTo(const QByteArray& bytes, std::ostream* out) {
    *out << '"';
    for (const char byte : bytes) {
        if (const char* shortly = shortEscape(uchar(byte))) {
            *out << shortly;
        } else if (byte >= 0x20 && byte < 0x7F) {
            *out << byte;
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", uint(uchar(byte)));
            *out << escape;
        }
    }
    *out << '"';
}
