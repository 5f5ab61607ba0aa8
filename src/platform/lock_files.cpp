#include "platform/lock_files.h"

#include <QFile>
#include <QSysInfo>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace lockfiles {

namespace {

// The fields of /proc/<pid>/stat after the program's name, from the state
// on: "pid (name) S ...", where the name may hold spaces and parentheses.
QList<QByteArray> statusFields(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close < 0 ? QList<QByteArray>() : line.mid(close + 2).split(' ');
}

} // namespace

ProcessState processState(qint64 pid) {
    if (pid <= 0 || (::kill(pid_t(pid), 0) != 0 && errno == ESRCH))
        return ProcessState::gone;
    const QList<QByteArray> fields = statusFields(pid);
    const char state = fields.isEmpty() || fields.first().isEmpty() ? 'R' : fields.first().at(0);
    if (state == 'T' || state == 't')
        return ProcessState::stopped;
    if (state == 'Z' || state == 'X')
        return ProcessState::gone;
    return ProcessState::running;
}

qint64 processorTime(qint64 pid) {
    // The state is the first field; the user and system times are the 12th and 13th.
    const QList<QByteArray> fields = statusFields(pid);
    bool user = false;
    bool system = false;
    const qint64 time = fields.value(11).toLongLong(&user) + fields.value(12).toLongLong(&system);
    return user && system ? time : -1;
}

namespace {

qint64 millisecondsSince(const struct timespec& time) {
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return qint64(now.tv_sec - time.tv_sec) * 1000 + (now.tv_nsec - time.tv_nsec) / 1000000;
}

} // namespace

bool Holder::hasLeft() const {
    switch (kind) {
    case Kind::process:
        return state == ProcessState::gone;
    case Kind::unreadable:
        // Also a time in the future, which a clock set back after the cut gives.
        return std::abs(ageMs) >= unreadableOwnerAgeMs;
    case Kind::none:
    case Kind::elsewhere:
    case Kind::notAFile:
        return false;
    }
    return false;
}

Holder holderOf(const QString& path) {
    Holder holder;
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0)
        return holder;
    holder.identity = QByteArray::number(qulonglong(info.st_ino)) + ' ' +
                      QByteArray::number(qlonglong(info.st_mtim.tv_sec)) + '.' +
                      QByteArray::number(qlonglong(info.st_mtim.tv_nsec));
    holder.written = info.st_mtim;
    holder.ageMs = millisecondsSince(info.st_mtim);
    // Only a regular file is read: opening a pipe would wait for a writer.
    if (!S_ISREG(info.st_mode)) {
        holder.kind = Holder::Kind::notAFile;
        return holder;
    }
    holder.kind = Holder::Kind::unreadable;
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return holder;
    char buffer[1024];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    if (got <= 0)
        return holder;
    // QLockFile's lines: process id, program name, host name, machine id
    // and boot id; older versions wrote the first three.
    const QList<QByteArray> lines = QByteArray(buffer, got).split('\n');
    bool isNumber = false;
    const qint64 pid = lines.value(0).toLongLong(&isNumber);
    if (!isNumber || pid <= 0 || lines.size() < 2)
        return holder;
    const QByteArray host = lines.value(2);
    if (!host.isEmpty() && host != QSysInfo::machineHostName().toUtf8()) {
        holder.kind = Holder::Kind::elsewhere;
        return holder;
    }
    holder.kind = Holder::Kind::process;
    holder.pid = pid;
    // A lock taken before this machine last started names a process id that
    // may have been given to another process since.
    const QByteArray boot = lines.value(4);
    holder.state = !boot.isEmpty() && boot != QSysInfo::bootUniqueId() ? ProcessState::gone
                                                                       : processState(pid);
    return holder;
}

bool tryTake(QLockFile& lock, const QString& path, std::optional<struct timespec>* leftSince) {
    const Holder before = holderOf(path);
    bool taken = lock.tryLock(0);
    if (!taken && lock.error() == QLockFile::LockFailedError && before.hasLeft()) {
        // Two copies may both find the lock left: the one that does not get
        // to remove it must not remove the other's new lock in its place.
        // QLockFile guards its own removals with this same file.
        QLockFile removing(path + QStringLiteral(".rmlock"));
        if (removing.tryLock(0)) {
            const Holder now = holderOf(path);
            taken = now.identity == before.identity && now.hasLeft() &&
                    lock.removeStaleLockFile() && lock.tryLock(0);
        }
    }
    if (taken && before.hasLeft() && leftSince)
        *leftSince = before.written;
    return taken;
}

} // namespace lockfiles
