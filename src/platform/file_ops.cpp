#include "platform/file_ops.h"

#include "platform/output.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStringDecoder>
#include <QUuid>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace fileops {

namespace {

fs::path toPath(const QString& path) {
    return fs::path(QFile::encodeName(path).toStdString());
}

QString fromPath(const fs::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

QString displayName(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    return name.isEmpty() ? path : name;
}

QString systemReason(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

void setError(QString* error, const QString& message) {
    if (error)
        *error = message;
}

void setError(QString* error, const QString& what, const QString& path, const std::error_code& ec) {
    setError(error, QStringLiteral("%1 “%2”: %3")
                        .arg(what, displayName(path), QString::fromLocal8Bit(ec.message())));
}

// What a non-regular file is, for the message that refuses it.
QString kindOf(mode_t mode) {
    if (S_ISFIFO(mode))
        return QStringLiteral("a named pipe");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("not a regular file");
}

// "16.5 MB; the limit is 16 MB", or bytes when one decimal would hide the difference.
QString sizeAgainstLimit(qint64 size, qint64 limit) {
    constexpr double mb = 1024.0 * 1024.0;
    const QLocale locale = QLocale::c();
    const QString sizeText = QString::number(size / mb, 'f', 1);
    const QString limitText = QString::number(limit / mb, 'f', 1);
    if (sizeText != limitText) {
        const auto trimmed = [](QString text) {
            return text.endsWith(QStringLiteral(".0")) ? text.chopped(2) : text;
        };
        return QStringLiteral("%1 MB; the limit is %2 MB")
            .arg(trimmed(sizeText), trimmed(limitText));
    }
    QLocale grouped(QLocale::English);
    return QStringLiteral("%1 bytes; the limit is %2 bytes")
        .arg(grouped.toString(size), grouped.toString(limit));
}

QString tooLargeMessage(const QString& path, qint64 size, qint64 limit) {
    return QStringLiteral("The file “%1” is too large to open (%2).")
        .arg(displayName(path), sizeAgainstLimit(size, limit));
}

// A file descriptor that closes itself.
class Descriptor {
public:
    explicit Descriptor(int fd)
        : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// A fresh id for a name only a replace makes: 32 lowercase hexadecimal digits.
QString generatedId() {
    return QUuid::createUuid().toString(QUuid::Id128);
}

// The one write path. `shownName` is the name the user knows, also when the
// bytes go to a temporary file first.
bool writeThroughSaveFile(const QString& path, const QByteArray& data, const QString& shownName,
                          QString* error) {
    const auto fail = [&](const QString& reason) {
        setError(error,
                 QStringLiteral("The file “%1” couldn’t be saved: %2").arg(shownName, reason));
        return false;
    };
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    errno = 0;
    if (file.write(data) != data.size()) {
        const int code = errno;
        const QString reason = code != 0 ? systemReason(code) : file.errorString();
        file.cancelWriting();
        return fail(reason);
    }
    // QSaveFile buffers small writes, and commit() replaces the target even
    // when its final flush fails: flush and sync here, so a full disk fails
    // the save instead of truncating the file.
    errno = 0;
    if (!file.flush()) {
        const int code = errno;
        // Qt may lose the reason on the way ("Unknown error"); the system kept it.
        const QString reason = code != 0 ? systemReason(code) : file.errorString();
        file.cancelWriting();
        return fail(reason);
    }
    if (::fsync(file.handle()) != 0) {
        const int code = errno;
        file.cancelWriting();
        return fail(systemReason(code));
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

} // namespace

// --- reading -------------------------------------------------------------------

std::optional<QByteArray> readRegularFile(const QString& path, QString* error, qint64 maxSize,
                                          FileStamp* stamp) {
    const QByteArray native = QFile::encodeName(path);
    const auto cannotOpen = [&](int code) {
        if (code == ENOENT || code == ENOTDIR) {
            setError(error, QStringLiteral(
                                "The file “%1” couldn’t be opened because there is no such file.")
                                .arg(displayName(path)));
        } else {
            setError(error, QStringLiteral("The file “%1” couldn’t be opened: %2")
                                .arg(displayName(path), systemReason(code)));
        }
        return std::nullopt;
    };
    // What the entry is (after following links) is settled before it is
    // opened: opening a device can rewind a tape or hang up a line, and a
    // socket cannot be opened at all.
    struct stat before {};
    if (::stat(native.constData(), &before) != 0)
        return cannotOpen(errno);
    const auto refuseKind = [&](mode_t mode) {
        if (S_ISDIR(mode)) {
            setError(error, QStringLiteral("“%1” is a folder, not a file.").arg(displayName(path)));
        } else {
            setError(error, QStringLiteral(
                                "The file “%1” couldn’t be opened because it is %2, not a file.")
                                .arg(displayName(path), kindOf(mode)));
        }
        return std::nullopt;
    };
    if (!S_ISREG(before.st_mode))
        return refuseKind(before.st_mode);
    // Non-blocking, so that a FIFO swapped in since the check cannot hang the
    // open; what was opened is checked again below.
    const Descriptor fd(::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0)
        return cannotOpen(errno);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        setError(error, QStringLiteral("The file “%1” couldn’t be opened: %2")
                            .arg(displayName(path), systemReason(errno)));
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode))
        return refuseKind(info.st_mode);
    if (info.st_size > maxSize) {
        setError(error, tooLargeMessage(path, info.st_size, maxSize));
        return std::nullopt;
    }
    // Sized from the file, but never read past the limit: the size can grow
    // while reading.
    QByteArray bytes;
    bytes.reserve(qsizetype(std::min<qint64>(info.st_size, maxSize) + 1));
    char chunk[64 * 1024];
    for (;;) {
        const qint64 wanted = std::min<qint64>(sizeof chunk, maxSize + 1 - bytes.size());
        if (wanted <= 0)
            break;
        const ssize_t got = ::read(fd.get(), chunk, size_t(wanted));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            setError(error, QStringLiteral("The file “%1” couldn’t be read: %2")
                                .arg(displayName(path), systemReason(errno)));
            return std::nullopt;
        }
        if (got == 0)
            break;
        bytes.append(chunk, qsizetype(got));
    }
    if (bytes.size() > maxSize) {
        setError(error, tooLargeMessage(path, bytes.size(), maxSize));
        return std::nullopt;
    }
    if (stamp) {
        stamp->size = bytes.size();
        stamp->hash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    }
    return bytes;
}

std::optional<QString> readTextFile(const QString& path, QString* error, qint64 maxSize,
                                    FileStamp* stamp) {
    const std::optional<QByteArray> bytes = readRegularFile(path, error, maxSize, stamp);
    if (!bytes)
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom |
                                                     QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(*bytes);
    if (decoder.hasError()) {
        setError(error,
                 QStringLiteral(
                     "The file “%1” couldn’t be opened because it isn’t in UTF-8 text encoding.")
                     .arg(displayName(path)));
        return std::nullopt;
    }
    return text;
}

bool hasChangedSince(const QString& path, const FileStamp& stamp) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return true;
    if (info.st_size != stamp.size)
        return true;
    // Same size and time prove nothing: a program that writes within the
    // time's resolution, or sets the time back, leaves both as they were.
    const std::optional<QByteArray> bytes = readRegularFile(path, nullptr, stamp.size);
    return !bytes || QCryptographicHash::hash(*bytes, QCryptographicHash::Sha256) != stamp.hash;
}

std::optional<FileStamp> stampOf(const QString& path, const QByteArray& content) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return FileStamp{qint64(info.st_size),
                     QCryptographicHash::hash(content, QCryptographicHash::Sha256)};
}

// --- writing -------------------------------------------------------------------

bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error) {
    return writeThroughSaveFile(path, data, displayName(path), error);
}

bool writeTextAtomically(const QString& path, const QString& text, QString* error) {
    return writeFileAtomically(path, text.toUtf8(), error);
}

bool replaceFileAtomically(const QString& path, const QByteArray& data, QString* error) {
    // QSaveFile writes through a link; a regular file (or nothing) at the path
    // keeps its permissions that way.
    if (!isSymLink(path))
        return writeThroughSaveFile(path, data, displayName(path), error);
    // A rename replaces the link itself, never what it points to.
    const QString temporary = temporarySibling(path);
    if (!writeThroughSaveFile(temporary, data, displayName(path), error))
        return false;
    std::error_code ec;
    fs::rename(toPath(temporary), toPath(path), ec);
    if (ec) {
        fs::remove(toPath(temporary), ec);
        setError(error, QStringLiteral("The file “%1” couldn’t be saved: %2")
                            .arg(displayName(path), QString::fromLocal8Bit(ec.message())));
        return false;
    }
    return true;
}

bool replaceTextAtomically(const QString& path, const QString& text, QString* error) {
    return replaceFileAtomically(path, text.toUtf8(), error);
}

// --- swapping a new entry in -----------------------------------------------------

namespace {

// A replace names what it leaves in a folder with a generated id after one of
// these, so recovery never mistakes a user's own file for one of them:
// ".quillmere-new-<id>" for a copy being built or an old copy on its way out,
// ".quillmere-old-<id>-<name>" for the old entry of <name> set aside.
const std::string oldTag = ".quillmere-old-";
const std::string newTag = ".quillmere-new-";
constexpr size_t idLength = 32;

bool isGeneratedId(std::string_view text) {
    return text.size() == idLength && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// What a name says about the replace that left it. Only names of the exact
// forms above qualify: ".quillmere-old-notes.md" is a user's file.
struct LeftoverName {
    bool isOld = false;
    std::string original; // the name an old entry was set aside from
};

std::optional<LeftoverName> parseLeftover(std::string_view name) {
    if (name.substr(0, newTag.size()) == newTag) {
        if (isGeneratedId(name.substr(newTag.size())))
            return LeftoverName{};
        return std::nullopt;
    }
    if (name.substr(0, oldTag.size()) != oldTag)
        return std::nullopt;
    const std::string_view rest = name.substr(oldTag.size());
    if (rest.size() < idLength + 2 || !isGeneratedId(rest.substr(0, idLength)) ||
        rest[idLength] != '-')
        return std::nullopt;
    const std::string_view original = rest.substr(idLength + 1);
    if (original == "." || original == ".." || original.find('/') != std::string_view::npos)
        return std::nullopt;
    return LeftoverName{true, std::string(original)};
}

} // namespace

QString temporarySibling(const QString& path) {
    return QFileInfo(path).path() + u'/' + QString::fromLatin1(newTag) + generatedId();
}

namespace {

ReplaceSeam& replaceSeam() {
    static ReplaceSeam seam;
    return seam;
}

void beforeStep(QStringView step) {
    if (replaceSeam().beforeStep)
        replaceSeam().beforeStep(step);
}

// Where an old entry waits while its place is empty: the name records its
// own, so that it can be put back after a crash.
fs::path asidePath(const fs::path& original) {
    return original.parent_path() /
           (oldTag + generatedId().toStdString() + '-' + original.filename().string());
}

bool existsNoFollow(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

QString shownName(const fs::path& path) {
    return fromPath(path.filename());
}

} // namespace

bool replaceEntry(const QString& replacement, const QString& target, QString* error,
                  const QStringList& alsoReplaced) {
    const auto fail = [&](const std::error_code& ec) {
        setError(error, QStringLiteral("Could not replace “%1”: %2")
                            .arg(displayName(target), QString::fromLocal8Bit(ec.message())));
        return false;
    };
    const fs::path from = toPath(replacement);
    const fs::path to = toPath(target);
    if (!existsNoFollow(from))
        return fail(std::make_error_code(std::errc::no_such_file_or_directory));
    std::vector<fs::path> retired;
    for (const QString& other : alsoReplaced) {
        const fs::path path = toPath(other);
        if (!other.isEmpty() && path != to && path != from &&
            std::find(retired.begin(), retired.end(), path) == retired.end())
            retired.push_back(path);
    }

    struct Aside {
        fs::path original;
        fs::path aside;
    };
    std::vector<Aside> asides;
    const auto putBack = [&asides] {
        for (auto it = asides.rbegin(); it != asides.rend(); ++it) {
            std::error_code ec;
            fs::rename(it->aside, it->original, ec);
            if (ec)
                output::printLine(
                    QStringLiteral("Could not put “%1” back: %2")
                        .arg(shownName(it->original), QString::fromLocal8Bit(ec.message())));
        }
    };
    const auto setAside = [&asides](const fs::path& original, std::error_code& ec) {
        const Aside entry{original, asidePath(original)};
        beforeStep(u"set aside");
        fs::rename(entry.original, entry.aside, ec);
        if (ec)
            return false;
        asides.push_back(entry);
        return true;
    };

    std::error_code ec;
    for (const fs::path& path : retired) {
        if (existsNoFollow(path) && !setAside(path, ec)) {
            putBack();
            return fail(ec);
        }
    }
    // Where the old entry of `target` is once the new one is in.
    fs::path oldCopy;
    bool moved = false;
    if (existsNoFollow(to) && replaceSeam().canExchange) {
        beforeStep(u"exchange");
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE) == 0) {
            oldCopy = from;
            moved = true;
        } else if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
            ec = std::error_code(errno, std::generic_category());
            putBack();
            return fail(ec);
        }
    }
    if (!moved) {
        const bool hadOld = existsNoFollow(to);
        if (hadOld && !setAside(to, ec)) {
            putBack();
            return fail(ec);
        }
        beforeStep(u"move in");
        fs::rename(from, to, ec);
        if (ec) {
            putBack();
            return fail(ec);
        }
        if (hadOld) {
            oldCopy = asides.back().aside;
            asides.pop_back();
        }
    }

    // The new entry is in. The retired entries still wait under names that
    // would give them back: they take leftover names before they are removed,
    // so a crash midway never brings back half of one.
    std::vector<Aside> leftovers;
    if (!oldCopy.empty())
        leftovers.push_back({to, oldCopy});
    for (const Aside& entry : asides) {
        const fs::path leftover = toPath(temporarySibling(fromPath(entry.original)));
        beforeStep(u"retire");
        fs::rename(entry.aside, leftover, ec);
        leftovers.push_back({entry.original, ec ? entry.aside : leftover});
    }
    for (const Aside& entry : leftovers) {
        beforeStep(u"remove");
        fs::remove_all(entry.aside, ec);
        if (ec)
            output::printLine(
                QStringLiteral("Could not remove the old copy of “%1” (left as “%2”): %3")
                    .arg(shownName(entry.original), shownName(entry.aside),
                         QString::fromLocal8Bit(ec.message())));
    }
    return true;
}

bool isReplaceLeftover(QStringView name) {
    return parseLeftover(QFile::encodeName(name.toString()).toStdString()).has_value();
}

void finishInterruptedReplaces(const QString& folder) {
    const fs::path base = toPath(folder);
    std::vector<std::pair<std::string, LeftoverName>> olds;
    std::vector<std::string> news;
    std::error_code ec;
    for (fs::directory_iterator it(base, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        std::string name = it->path().filename().string();
        std::optional<LeftoverName> leftover = parseLeftover(name);
        if (!leftover)
            continue; // not made by a replace: the user's, left alone
        if (leftover->isOld)
            olds.emplace_back(std::move(name), std::move(*leftover));
        else
            news.push_back(std::move(name));
    }
    const auto reason = [](const std::error_code& code) {
        return QString::fromLocal8Bit(code.message());
    };
    // Old entries first: one whose place is empty is the only copy there is.
    for (const auto& [name, leftover] : olds) {
        const fs::path aside = base / name;
        const fs::path place = base / leftover.original;
        const QString shown = fromPath(fs::path(leftover.original));
        if (existsNoFollow(place)) {
            fs::remove_all(aside, ec);
            output::printLine(
                ec ? QStringLiteral("Could not remove the old copy of “%1” left by an interrupted "
                                    "replace in %2: %3")
                         .arg(shown, folder, reason(ec))
                   : QStringLiteral("Removed the old copy of “%1” left by an interrupted replace "
                                    "in %2.")
                         .arg(shown, folder));
        } else {
            fs::rename(aside, place, ec);
            output::printLine(
                ec ? QStringLiteral(
                         "Could not put “%1” back after an interrupted replace in %2: %3")
                         .arg(shown, folder, reason(ec))
                   : QStringLiteral("Put “%1” back after an interrupted replace in %2.")
                         .arg(shown, folder));
        }
    }
    for (const std::string& name : news) {
        fs::remove_all(base / name, ec);
        const QString shown = fromPath(fs::path(name));
        output::printLine(
            ec ? QStringLiteral("Could not remove “%1” left by an interrupted replace in %2: %3")
                     .arg(shown, folder, reason(ec))
               : QStringLiteral("Removed “%1” left by an interrupted replace in %2.")
                     .arg(shown, folder));
    }
}

void setReplaceSeam(ReplaceSeam seam) {
    replaceSeam() = std::move(seam);
}

bool hasRoomBeside(const QString& path, qint64 bytes, QString* error) {
    const QString probe = temporarySibling(path);
    const bool written =
        writeThroughSaveFile(probe, QByteArray(qsizetype(bytes), '\n'), displayName(path), error);
    std::error_code ec;
    fs::remove(toPath(probe), ec);
    return written;
}

// --- names and places ------------------------------------------------------------

std::optional<QString> entryName(const QByteArray& raw, const QString& folder) {
    QString name = QFile::decodeName(raw);
    if (QFile::encodeName(name) == raw)
        return name;
    output::printLine(
        QStringLiteral("Left out “%1” in %2: its name is not valid UTF-8.").arg(name, folder));
    return std::nullopt;
}

std::optional<QString> undecodableComponent(const QString& path) {
    // Only a decoded bad byte leaves U+FFFD behind; no other path needs a look.
    if (!path.contains(QChar::ReplacementCharacter))
        return std::nullopt;
    QString folder = path.startsWith(u'/') ? QStringLiteral("/") : QStringLiteral(".");
    for (const QString& component : path.split(u'/', Qt::SkipEmptyParts)) {
        if (component.contains(QChar::ReplacementCharacter)) {
            std::error_code ec;
            for (fs::directory_iterator it(toPath(folder), ec), end; !ec && it != end;
                 it.increment(ec)) {
                const QByteArray raw = QByteArray::fromStdString(it->path().filename().string());
                const QString name = QFile::decodeName(raw);
                if (name == component && QFile::encodeName(name) != raw)
                    return component;
            }
        }
        folder = QDir(folder).filePath(component);
    }
    return std::nullopt;
}

bool isSafeComponent(QStringView name) {
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    for (QChar c : name) {
        if (c == u'/' || c == u'\\' || c.unicode() == 0)
            return false;
    }
    return true;
}

std::optional<QString> childPath(const QString& folder, const QString& name) {
    if (!isSafeComponent(name))
        return std::nullopt;
    if (folder.endsWith(u'/'))
        return folder + name;
    return folder + u'/' + name;
}

bool isSameOrInside(const QString& path, const QString& folder) {
    const QString p = QDir::cleanPath(path);
    const QString f = QDir::cleanPath(folder);
    if (p == f)
        return true;
    if (f == u"/")
        return p.startsWith(u'/');
    return p.startsWith(f) && p.at(f.size()) == u'/';
}

bool existsNoFollow(const QString& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(toPath(path), ec));
}

bool isFolder(const QString& path) {
    std::error_code ec;
    return fs::is_directory(toPath(path), ec);
}

bool isSymLink(const QString& path) {
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(toPath(path), ec));
}

// --- whole entries -----------------------------------------------------------------

bool removePath(const QString& path, QString* error) {
    std::error_code ec;
    // remove_all removes a symbolic link itself and never descends through one.
    fs::remove_all(toPath(path), ec);
    if (ec) {
        setError(error, QStringLiteral("Could not remove"), path, ec);
        return false;
    }
    return true;
}

namespace {

// One recursive copy. `root` is the copied folder as given and `rootCanonical`
// where it really is; `open` holds the folders being copied, to stop at a loop.
class TreeCopier {
public:
    TreeCopier(fs::path root, QString* error)
        : m_root(std::move(root))
        , m_error(error) {
        std::error_code ec;
        m_rootCanonical = fs::canonical(m_root, ec);
    }

    bool copy(const fs::path& source, const fs::path& target) {
        struct stat info {};
        if (::stat(source.c_str(), &info) != 0) {
            setError(m_error, QStringLiteral("Could not copy"), fromPath(source),
                     std::error_code(errno, std::generic_category()));
            return false;
        }
        if (S_ISREG(info.st_mode)) {
            std::error_code ec;
            fs::copy_file(source, target, ec);
            if (ec) {
                setError(m_error, QStringLiteral("Could not copy"), fromPath(source), ec);
                return false;
            }
            return true;
        }
        if (S_ISDIR(info.st_mode))
            return copyFolder(source, target, info);
        setError(m_error, QStringLiteral("Could not copy “%1”: it is %2, not a file or folder.")
                              .arg(displayName(fromPath(source)), kindOf(info.st_mode)));
        return false;
    }

private:
    bool copyFolder(const fs::path& source, const fs::path& target, const struct stat& info) {
        const std::pair<dev_t, ino_t> identity{info.st_dev, info.st_ino};
        if (std::find(m_open.begin(), m_open.end(), identity) != m_open.end()) {
            setError(m_error,
                     QStringLiteral("Could not copy “%1”: its links lead back into itself.")
                         .arg(displayName(fromPath(source))));
            return false;
        }
        std::error_code ec;
        // Made writable first, so a read-only source folder can still be filled.
        fs::create_directory(target, ec);
        if (ec) {
            setError(m_error, QStringLiteral("Could not copy"), fromPath(source), ec);
            return false;
        }
        m_open.push_back(identity);
        fs::directory_iterator it(source, ec);
        for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
            const fs::path entry = it->path();
            const fs::path destination = target / entry.filename();
            if (it->is_symlink(ec) && keepsAsLink(entry)) {
                fs::copy_symlink(entry, destination, ec);
                if (ec)
                    break;
                continue;
            }
            if (!copy(entry, destination)) {
                m_open.pop_back();
                return false;
            }
        }
        m_open.pop_back();
        if (ec) {
            setError(m_error, QStringLiteral("Could not copy"), fromPath(source), ec);
            return false;
        }
        fs::permissions(target, fs::perms(info.st_mode & 07777), ec);
        return true;
    }

    // A link stays a link when it is relative, never climbs out of the copied
    // folder, and reaches the same entry from the top of the folder as from
    // where it really is (inside a folder that was reached through another
    // link, the two differ). A dangling link has nothing to copy, so it stays
    // as it is.
    bool keepsAsLink(const fs::path& link) const {
        std::error_code ec;
        const fs::path value = fs::read_symlink(link, ec);
        if (ec)
            return false;
        const fs::path resolved = fs::canonical(link, ec);
        if (ec)
            return true;
        if (value.is_absolute() || m_rootCanonical.empty())
            return false;
        const fs::path lexical =
            (link.parent_path().lexically_relative(m_root) / value).lexically_normal();
        if (lexical.empty() || *lexical.begin() == "..")
            return false;
        const fs::path fromTop = fs::canonical(m_root / lexical, ec);
        return !ec && fromTop == resolved &&
               isSameOrInside(fromPath(resolved), fromPath(m_rootCanonical));
    }

    fs::path m_root;
    fs::path m_rootCanonical;
    QString* m_error;
    std::vector<std::pair<dev_t, ino_t>> m_open;
};

} // namespace

bool copyPath(const QString& from, const QString& to, QString* error) {
    std::error_code ec;
    const fs::path source = toPath(from);
    const fs::path target = toPath(to);
    if (fs::exists(fs::symlink_status(target, ec))) {
        setError(error,
                 QStringLiteral("Could not copy to “%1”: it already exists.").arg(displayName(to)));
        return false;
    }
    if (!fs::exists(fs::status(source, ec))) {
        setError(error,
                 QStringLiteral("Could not copy “%1”: it does not exist.").arg(displayName(from)));
        return false;
    }
    TreeCopier copier(source, error);
    if (!copier.copy(source, target)) {
        // The destination did not exist: what stands there now is a partial copy.
        fs::remove_all(target, ec);
        return false;
    }
    return true;
}

bool movePath(const QString& from, const QString& to, QString* error) {
    std::error_code ec;
    const fs::path target = toPath(to);
    if (fs::exists(fs::symlink_status(target, ec))) {
        setError(error,
                 QStringLiteral("Could not move to “%1”: it already exists.").arg(displayName(to)));
        return false;
    }
    fs::rename(toPath(from), target, ec);
    if (ec) {
        setError(error, QStringLiteral("Could not move"), from, ec);
        return false;
    }
    return true;
}

bool makeFolders(const QString& path, QString* error) {
    std::error_code ec;
    fs::create_directories(toPath(path), ec);
    if (ec) {
        setError(error, QStringLiteral("Could not create the folder"), path, ec);
        return false;
    }
    return true;
}

} // namespace fileops
