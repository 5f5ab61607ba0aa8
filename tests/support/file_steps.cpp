/*
 * Runs a test body in a forked child that this process traces with ptrace, and kills the child at
 * the entry of a chosen file-changing system call, so the call is never made. The child stops
 * itself before the body runs, which lets the tracer set its options first. The tracer then
 * resumes every thread from one system call stop to the next. At each entry stop, fileStep turns
 * the call's registers into a FileStep, with its paths made absolute through /proc. Steps with a
 * path inside the given folders are counted, and the picked one triggers SIGKILL. Only x86-64
 * registers are read; elsewhere the run records a failure and returns at once.
 */
#include "support/file_steps.h"

#include "support/test_support.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <set>

namespace testsupport {

namespace {

#if defined(__x86_64__)

// The call's number and its six arguments, in the order the x86-64 system call convention passes
// them.
struct Call {
    long number;
    unsigned long long args[6];
};

// Reads the registers of a thread stopped at a call's entry. orig_rax holds the call's number
// there, and the fourth argument travels in r10, not rcx.
Call callOf(pid_t tid) {
    user_regs_struct regs{};
    ::ptrace(PTRACE_GETREGS, tid, nullptr, &regs);
    return Call{long(regs.orig_rax), {regs.rdi, regs.rsi, regs.rdx, regs.r10, regs.r8, regs.r9}};
}

// A text in the traced process's memory.
QByteArray textAt(pid_t tid, unsigned long long address) {
    // Reads one machine word at a time until a NUL byte or a failed read. The size is checked once
    // per word, so a text with no NUL may run a few bytes past 4096.
    QByteArray text;
    while (text.size() < 4096) {
        // PEEKDATA returns the word itself, so -1 is a valid word; only errno tells a failed read
        // apart.
        errno = 0;
        const long word = ::ptrace(PTRACE_PEEKDATA, tid, address + text.size(), nullptr);
        if (errno != 0)
            break;
        const char* bytes = reinterpret_cast<const char*>(&word);
        for (size_t i = 0; i < sizeof word; ++i) {
            if (bytes[i] == '\0')
                return text;
            text += bytes[i];
        }
    }
    return text;
}

// An empty text when the link cannot be read.
QString linkTarget(const QString& link) {
    return QFile::symLinkTarget(link);
}

// A path as the call names it: relative to the folder a descriptor stands
// for, or to the working folder.
QString pathAt(pid_t tid, long folderDescriptor, unsigned long long address) {
    const QString path = QFile::decodeName(textAt(tid, address));
    // An absolute path ignores the folder descriptor, as the kernel does.
    if (path.startsWith(u'/'))
        return path;
    // /proc/<tid> is read rather than the process's entry, so each thread's own working folder and
    // descriptors are used.
    const QString folder =
        int(folderDescriptor) == AT_FDCWD
            ? linkTarget(QStringLiteral("/proc/%1/cwd").arg(tid))
            : linkTarget(QStringLiteral("/proc/%1/fd/%2").arg(tid).arg(folderDescriptor));
    // An empty path stands for the folder itself. Otherwise, for example, folder "/home/u" and
    // path "a.md" give "/home/u/a.md".
    return path.isEmpty() ? folder : folder + u'/' + path;
}

QString descriptorPath(pid_t tid, unsigned long long descriptor) {
    return linkTarget(QStringLiteral("/proc/%1/fd/%2").arg(tid).arg(descriptor));
}

// O_RDONLY is 0, so a plain read such as O_RDONLY|O_CLOEXEC gives 0 and is no step. O_TMPFILE
// shares bits with O_DIRECTORY, so it is matched only when all of its bits are set.
bool opensToWrite(unsigned long long flags) {
    return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0 ||
           (flags & O_TMPFILE) == O_TMPFILE;
}

// The file step a call is about to take, if it is one.
std::optional<FileStep> fileStep(pid_t tid, const Call& call) {
    const auto* a = call.args;
    const long cwd = AT_FDCWD;
    switch (call.number) {
    // open takes its flags in a[1]; openat takes them in a[2], after the folder descriptor.
    case SYS_open:
        if (!opensToWrite(a[1]))
            return std::nullopt;
        return FileStep{"open", pathAt(tid, cwd, a[0]), {}};
    case SYS_openat:
        if (!opensToWrite(a[2]))
            return std::nullopt;
        return FileStep{"open", pathAt(tid, long(a[0]), a[1]), {}};
    case SYS_creat:
        return FileStep{"creat", pathAt(tid, cwd, a[0]), {}};
    case SYS_link:
        return FileStep{"link", pathAt(tid, cwd, a[0]), pathAt(tid, cwd, a[1])};
    case SYS_linkat:
        return FileStep{"link", pathAt(tid, long(a[0]), a[1]), pathAt(tid, long(a[2]), a[3])};
    // The link's target text in a[0] is not a path on disk; only the new link's own path is
    // recorded.
    case SYS_symlink:
        return FileStep{"symlink", pathAt(tid, cwd, a[1]), {}};
    case SYS_symlinkat:
        return FileStep{"symlink", pathAt(tid, long(a[1]), a[2]), {}};
    case SYS_rename:
        return FileStep{"rename", pathAt(tid, cwd, a[0]), pathAt(tid, cwd, a[1])};
    case SYS_renameat:
    // renameat2 has renameat's first four arguments; its flags in a[4] do not change the step.
    case SYS_renameat2:
        return FileStep{"rename", pathAt(tid, long(a[0]), a[1]), pathAt(tid, long(a[2]), a[3])};
    case SYS_unlink:
        return FileStep{"unlink", pathAt(tid, cwd, a[0]), {}};
    // This also covers folder removal through AT_REMOVEDIR, still named "unlink".
    case SYS_unlinkat:
        return FileStep{"unlink", pathAt(tid, long(a[0]), a[1]), {}};
    case SYS_rmdir:
        return FileStep{"rmdir", pathAt(tid, cwd, a[0]), {}};
    case SYS_mkdir:
        return FileStep{"mkdir", pathAt(tid, cwd, a[0]), {}};
    case SYS_mkdirat:
        return FileStep{"mkdir", pathAt(tid, long(a[0]), a[1]), {}};
    case SYS_truncate:
        return FileStep{"truncate", pathAt(tid, cwd, a[0]), {}};
    case SYS_ftruncate:
        return FileStep{"ftruncate", descriptorPath(tid, a[0]), {}};
    case SYS_fallocate:
        return FileStep{"fallocate", descriptorPath(tid, a[0]), {}};
    default:
        return std::nullopt;
    }
}

#endif

// Matching against folder + '/' keeps "/tmp/ab" from counting as inside "/tmp/a".
bool lies(const QString& path, const QStringList& folders) {
    for (const QString& folder : folders) {
        if (path == folder || path.startsWith(folder + u'/'))
            return true;
    }
    return false;
}

bool isCounted(const FileStep& step, const QStringList& folders) {
    // A descriptor's path may end in " (deleted)", and an unnamed file's
    // is its folder's "/#<inode>".
    return lies(step.path, folders) || lies(step.to, folders) ||
           lies(QFileInfo(step.path).path(), folders);
}

// A signal gives 128 plus its number, so SIGKILL (9) gives 137.
int exitCodeOf(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

// The counter advances only for counted steps, because isTheStep runs after isCounted has passed.
// With step 2, the third counted step returns true.
TracedRun killedBeforeFileStep(const QStringList& folders, int step,
                               const std::function<void()>& body) {
    int counted = 0;
    return killedBeforeFileStep(
        folders, [&counted, step](const FileStep&) { return counted++ == step; }, body);
}

TracedRun killedBeforeFileStep(const QStringList& folders,
                               const std::function<bool(const FileStep&)>& isTheStep,
                               const std::function<void()>& body) {
    TracedRun run;
#if !defined(__x86_64__)
    ADD_FAILURE() << "killedBeforeFileStep reads the system calls of x86-64 only";
    return run;
#else
    // Folders as the system spells them: a descriptor's path is canonical.
    QStringList canonical;
    // Both spellings are kept: a descriptor's path is canonical, while a path that starts with '/'
    // arrives as the body wrote it.
    for (const QString& folder : folders)
        canonical << QFileInfo(folder).canonicalFilePath() << folder;
    // Flushed before fork, so buffered output is not written a second time by the child.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    if (child < 0) {
        ADD_FAILURE() << "fork: " << std::strerror(errno);
        return run;
    }
    if (child == 0) {
        // The child inherits the current case's results, so only failures added by the body set
        // its exit code.
        const int failuresBefore = failureCount();
        ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        ::raise(SIGSTOP);
        body();
        std::fflush(stdout);
        std::fflush(stderr);
        ::_exit(failureCount() > failuresBefore ? 1 : 0);
    }
    // Waits for the child's SIGSTOP. TRACESYSGOOD marks system call stops with 0x80, EXITKILL
    // kills the child if this process dies, and TRACECLONE traces new threads from their start.
    int status = 0;
    ::waitpid(child, &status, 0);
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr,
             PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL | PTRACE_O_TRACECLONE);
    ::ptrace(PTRACE_SYSCALL, child, nullptr, nullptr);
    // A thread's system call stops alternate between entry and exit, so membership here tells
    // which one this is.
    std::set<pid_t> inCall; // threads stopped inside a call, not at its entry
    for (;;) {
        // -1 with __WALL collects stops of every traced thread, clone threads included.
        const pid_t tid = ::waitpid(-1, &status, __WALL);
        if (tid < 0) {
            if (errno == EINTR)
                continue;
            ADD_FAILURE() << "waitpid: " << std::strerror(errno);
            return run;
        }
        // A thread other than the child that ends needs no resuming.
        if (WIFEXITED(status) || WIFSIGNALED(status)) {
            if (tid == child) {
                run.exitCode = exitCodeOf(status);
                return run;
            }
            continue;
        }
        // 0 resumes without delivering a signal.
        int signal = 0;
        if (WSTOPSIG(status) == (SIGTRAP | 0x80)) {
            const bool entering = !inCall.count(tid);
            if (entering)
                inCall.insert(tid);
            else
                inCall.erase(tid);
            if (entering) {
                // Only entry stops are inspected; by the exit stop the call has already acted.
                const std::optional<FileStep> taken = fileStep(tid, callOf(tid));
                if (taken && isCounted(*taken, canonical) && isTheStep(*taken)) {
                    // Killed in its stop at the call's entry, the process
                    // never makes the call.
                    run.killedBefore = taken;
                    ::kill(child, SIGKILL);
                    // Waits until the child's own end is reported, skipping the remaining stops
                    // and ends of its threads.
                    while (::waitpid(child, &status, __WALL) != child ||
                           !(WIFEXITED(status) || WIFSIGNALED(status))) {
                    }
                    return run;
                }
            }
        } else if (status >> 16 == PTRACE_EVENT_CLONE) {
            // The new thread is traced from its start, and reports on its own.
        } else if (WSTOPSIG(status) != SIGTRAP && WSTOPSIG(status) != SIGSTOP) {
            signal = WSTOPSIG(status); // the child's own signal, passed on
        }
        ::ptrace(PTRACE_SYSCALL, tid, nullptr, signal);
    }
#endif
}

} // namespace testsupport
