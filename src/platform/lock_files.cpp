#include "platform/lock_files.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace lockfiles {

namespace {

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether `fd` is still the file at `path`: one removed while this copy
// waited for it (by hand, or by an earlier version of the app, which removed
// it on letting go) guards nothing any more.
bool stillAt(int fd, const QByteArray& path) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(path.constData(), &named) == 0 &&
           sameFile(opened, named);
}

} // namespace

Lock::~Lock() {
    release();
}

Lock::Lock(Lock&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)) {}

Lock& Lock::operator=(Lock&& other) noexcept {
    if (this != &other) {
        release();
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

void Lock::release() {
    if (m_fd < 0)
        return;
    // Closing lets go of it: the kernel hands it to a copy that waits.
    ::close(m_fd);
    m_fd = -1;
}

QByteArray Lock::note() const {
    QByteArray text;
    if (m_fd < 0)
        return text;
    char buffer[4096];
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(m_fd, buffer, sizeof buffer, at);
        if (got <= 0)
            return text;
        text.append(buffer, got);
        at += got;
    }
}

void Lock::setNote(const QByteArray& note) {
    if (m_fd < 0 || ::ftruncate(m_fd, 0) != 0)
        return;
    for (qsizetype at = 0; at < note.size();) {
        const ssize_t put = ::pwrite(m_fd, note.constData() + at, size_t(note.size() - at), at);
        if (put <= 0) {
            (void)!::ftruncate(m_fd, 0);
            return;
        }
        at += put;
    }
}

Attempt Lock::attemptOn(const QByteArray& name, Mode mode, bool wait) {
    Attempt attempt;
    for (;;) {
        // Not a link: the lock is this file. Not blocking: a pipe in its
        // place would wait for a writer.
        constexpr int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
        int fd = ::open(name.constData(), O_RDWR | O_CREAT | flags, 0600);
        const int refused = errno;
        // One another user made (a copy run as root) can still be held.
        if (fd < 0 && refused == EACCES)
            fd = ::open(name.constData(), O_RDONLY | flags);
        if (fd < 0) {
            attempt.error = refused;
            attempt.inTheWay = refused == EISDIR || refused == ELOOP || refused == ENXIO;
            return attempt;
        }
        struct stat info {};
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            attempt.inTheWay = info.st_mode != 0;
            attempt.error = attempt.inTheWay ? EEXIST : errno;
            ::close(fd);
            return attempt;
        }
        int locked;
        do
            locked =
                ::flock(fd, (mode == Mode::exclusive ? LOCK_EX : LOCK_SH) | (wait ? 0 : LOCK_NB));
        while (locked != 0 && errno == EINTR);
        if (locked != 0) {
            attempt.busy = errno == EWOULDBLOCK;
            attempt.error = attempt.busy ? 0 : errno;
            ::close(fd);
            return attempt;
        }
        if (stillAt(fd, name)) {
            attempt.lock.m_fd = fd;
            return attempt;
        }
        ::close(fd);
    }
}

Attempt tryTake(const QString& path, Mode mode) {
    return Lock::attemptOn(QFile::encodeName(path), mode, false);
}

Attempt take(const QString& path, Mode mode, int waitMs, std::function<void(Attempt)> whenOver) {
    Attempt attempt = tryTake(path, mode);
    if (!attempt.busy || waitMs <= 0)
        return attempt;
    // The kernel hands the lock to a copy that waits for it the moment it is
    // let go. Copies that only tried again now and then would keep missing it
    // to one that stores again and again and is there first each time. So a
    // thread of its own waits for it, and this one waits for that thread no
    // longer than it may; a thread given up on hands on what it gets.
    struct Wait {
        std::mutex mutex;
        std::condition_variable ended;
        std::optional<Attempt> result;
        bool givenUp = false;
    };
    const auto wait = std::make_shared<Wait>();
    std::thread([wait, name = QFile::encodeName(path), mode, whenOver = std::move(whenOver)] {
        Attempt taken = Lock::attemptOn(name, mode, true);
        {
            const std::lock_guard<std::mutex> guard(wait->mutex);
            if (!wait->givenUp) {
                wait->result = std::move(taken);
                wait->ended.notify_all();
                return;
            }
        }
        if (whenOver)
            whenOver(std::move(taken));
    }).detach();
    std::unique_lock<std::mutex> guard(wait->mutex);
    if (!wait->ended.wait_for(guard, std::chrono::milliseconds(waitMs),
                              [&wait] { return wait->result.has_value(); })) {
        wait->givenUp = true;
        return attempt;
    }
    return std::move(*wait->result);
}

} // namespace lockfiles
