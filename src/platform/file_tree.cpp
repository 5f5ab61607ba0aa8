#include "platform/file_tree.h"

#include "platform/file_errors.h"
#include "platform/file_names.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace fileops {

std::optional<Mount> mountOf(const fs::path& path) {
    struct statx info {};
    if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_MNT_ID,
                &info) != 0)
        return std::nullopt;
    // A bind mount of a folder of the same file system has that file
    // system's device: only the mount id tells it apart.
    return Mount{(info.stx_mask & STATX_MNT_ID) ? quint64(info.stx_mnt_id) : 0,
                 quint64(makedev(info.stx_dev_major, info.stx_dev_minor))};
}

namespace {

void removeTreeOn(const fs::path& path, const std::optional<Mount>& own, std::error_code& first) {
    const auto failed = [&first](const std::error_code& ec) {
        if (ec && !first)
            first = ec;
    };
    std::error_code ec;
    // Not followed: a link goes itself.
    if (fs::is_directory(fs::symlink_status(path, ec))) {
        if (mountOf(path) != own) {
            failed(std::make_error_code(std::errc::device_or_resource_busy));
            return;
        }
        for (fs::directory_iterator it(path, ec); !ec && it != fs::directory_iterator();
             it.increment(ec))
            removeTreeOn(it->path(), own, first);
        failed(ec);
    }
    // A folder that keeps what could not go failed for that already.
    fs::remove(path, ec);
    failed(ec);
}

} // namespace

void removeTree(const fs::path& path, std::error_code& ec) {
    ec.clear();
    std::error_code missing;
    if (!fs::exists(fs::symlink_status(path, missing)))
        return;
    // A folder that is itself a mount point is the mount's, like anything
    // mounted inside it.
    const std::optional<Mount> own = mountOf(path.parent_path().empty() ? "." : path.parent_path());
    removeTreeOn(path, own, ec);
}

bool removePath(const QString& path, QString* error) {
    std::error_code ec;
    removeTree(toPath(path), ec);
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
            const std::error_code ec(errno, std::generic_category());
            setError(m_error, QStringLiteral("Could not copy"), fromPath(source), ec);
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
