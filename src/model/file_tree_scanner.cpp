/*
 * Builds FileItem trees from disk with POSIX directory calls. scanProjectRoot lists the project's
 * top level, keeps only the known assistant files and folders, sorts them and walks each kept
 * folder. scanDirectory walks any one folder. Each walk shares a Walk: a boundary that linked
 * folders must resolve inside, and the canonical folders already entered, so a link loop or a
 * repeated link stops. Every listing goes through listFolder, which first puts back any
 * interrupted replaces, and every level is sorted with folders first, then by locale-aware,
 * case-insensitive name.
 */
#include "model/file_tree_scanner.h"

#include "platform/file_names.h"
#include "platform/file_replace.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSet>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>

namespace {

// Hidden names allowed at the project's top level; any other name starting with a dot is skipped
// there before any other test.
const QSet<QString>& keptDotNames() {
    static const QSet<QString> names{
        QStringLiteral(".claude"),      QStringLiteral(".mcp.json"),
        QStringLiteral(".cursorrules"), QStringLiteral(".cursor"),
        QStringLiteral(".github"),      QStringLiteral(".windsurfrules"),
        QStringLiteral(".windsurf"),    QStringLiteral(".aider.conf.yml"),
    };
    return names;
}

// The only top-level folders that scanProjectRoot lists and walks. shouldInclude also accepts any
// item whose path passes through one of them.
const QSet<QString>& assistantFolders() {
    static const QSet<QString> names{QStringLiteral(".claude"), QStringLiteral(".cursor"),
                                     QStringLiteral(".github"), QStringLiteral(".windsurf")};
    return names;
}

const QSet<QString>& keptFileNames() {
    static const QSet<QString> names{
        QStringLiteral("CLAUDE.md"),          QStringLiteral("CLAUDE.local.md"),
        QStringLiteral(".mcp.json"),          QStringLiteral("AGENTS.md"),
        QStringLiteral("AGENTS.override.md"), QStringLiteral("GEMINI.md"),
        QStringLiteral(".cursorrules"),       QStringLiteral(".windsurfrules"),
        QStringLiteral(".aider.conf.yml"),    QStringLiteral("CONVENTIONS.md"),
    };
    return names;
}

struct Entry {
    QString name;
    QString path;
    bool isDirectory = false; // links followed
    // Set for a symbolic link to any target; isDirectory then tells whether the link resolved to a
    // folder.
    bool isLink = false;
};

// Avoids a double slash for the root: "/" and "etc" give "/etc".
QString joinPath(const QString& folder, const QString& name) {
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

// One pass over the folder; the type comes from the listing itself, so only
// links (and file systems that do not report types) cost a stat.
bool listFolderOnce(const QString& folder, std::vector<Entry>& entries, bool* sawLeftover) {
    // The unique_ptr runs closedir on every return path. A folder that cannot be opened returns
    // false and leaves entries as they were.
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(QFile::encodeName(folder).constData()),
                                            &::closedir);
    if (!dir)
        return false;
    const int fd = ::dirfd(dir.get());
    for (;;) {
        // readdir returns null both at the end and on error, so errno is cleared first and only a
        // set errno counts as a failure.
        errno = 0;
        const dirent* entry = ::readdir(dir.get());
        if (!entry) {
            if (errno != 0) {
                // A read error drops what was read, so a caller never gets half a folder.
                entries.clear();
                return false;
            }
            return true;
        }
        const char* raw = entry->d_name;
        // Skips "." and ".." only; other hidden names go on.
        if (raw[0] == '.' && (raw[1] == '\0' || (raw[1] == '.' && raw[2] == '\0')))
            continue;
        // An entry whose name entryName does not accept is left out of the listing.
        std::optional<QString> name = fileops::entryName(QByteArray(raw), folder);
        if (!name)
            continue;
        if (raw[0] == '.' && fileops::isReplaceLeftover(*name))
            *sawLeftover = true;
        Entry item;
        item.name = std::move(*name);
        item.path = joinPath(folder, item.name);
        unsigned char type = entry->d_type;
        // The listing gave no type, so fstatat on the open folder's fd, with AT_SYMLINK_NOFOLLOW,
        // finds it without following a link. If that fails, the entry stays a plain file.
        if (type == DT_UNKNOWN) {
            struct stat st {};
            if (::fstatat(fd, raw, &st, AT_SYMLINK_NOFOLLOW) == 0) {
                if (S_ISLNK(st.st_mode))
                    type = DT_LNK;
                else if (S_ISDIR(st.st_mode))
                    type = DT_DIR;
            }
        }
        if (type == DT_DIR) {
            item.isDirectory = true;
        } else if (type == DT_LNK) {
            item.isLink = true;
            struct stat st {};
            // The second fstatat follows the link. A dangling link, or a link to a file, gives
            // isDirectory false.
            item.isDirectory = ::fstatat(fd, raw, &st, 0) == 0 && S_ISDIR(st.st_mode);
        }
        entries.push_back(std::move(item));
    }
}

// Lists the folder at most twice. A second pass runs only when the first saw a leftover; the flag
// from that pass is not read, so there is never a third. entries is cleared in between because the
// first pass already appended to it.
bool listFolder(const QString& folder, std::vector<Entry>& entries) {
    bool sawLeftover = false;
    const bool listed = listFolderOnce(folder, entries, &sawLeftover);
    if (!sawLeftover)
        return listed;
    // A replace ended by a crash: its old entry may be the only copy, under a
    // hidden name. Put it back (or finish the replace) before showing the folder.
    fileops::finishInterruptedReplaces(folder);
    entries.clear();
    return listFolderOnce(folder, entries, &sawLeftover);
}

// realpath allocates the result, which std::free releases. It returns empty when the path cannot
// be resolved, for example a dangling link, and callers treat an empty canonical path as a folder
// they must not enter.
QString realPath(const QString& path) {
    std::unique_ptr<char, void (*)(void*)> resolved(
        ::realpath(QFile::encodeName(path).constData(), nullptr), &std::free);
    return resolved ? QFile::decodeName(resolved.get()) : QString();
}

FileItem makeItem(const Entry& entry) {
    FileItem item;
    item.id = QUuid::createUuid();
    item.url = QUrl::fromLocalFile(entry.path);
    item.name = entry.name;
    item.isDirectory = entry.isDirectory;
    return item;
}

// State of one walk: the folder links may not leave, and the folders entered so far.
struct Walk {
    QString boundary;
    QSet<QString> entered;
};

struct Folder {
    QString path;
    QString canonical;
    bool isLink = false;
};

// A depth beyond maxDepth stops the walk. A link is entered only when its target lies inside the
// boundary and has not been entered yet; a link back to the project root fails because
// scanProjectRoot marks the root as entered.
bool mayEnter(const Folder& folder, int depth, const Walk& walk) {
    if (depth > FileTreeScanner::maxDepth || folder.canonical.isEmpty())
        return false;
    // A real folder below a real folder cannot lead back up; a link can.
    if (!folder.isLink)
        return true;
    return fileops::isSameOrInside(folder.canonical, walk.boundary) &&
           !walk.entered.contains(folder.canonical);
}

bool itemLess(const FileItem& a, const FileItem& b);

// The folder is marked before it is listed, so a link inside it back to itself is refused. A
// failed listing gives an empty list, the same as an empty folder.
std::vector<FileItem> scanFolder(const Folder& folder, int depth, Walk& walk) {
    walk.entered.insert(folder.canonical);
    std::vector<Entry> entries;
    if (!listFolder(folder.path, entries))
        return {};
    struct Listed {
        FileItem item;
        Folder folder;
    };
    std::vector<Listed> listed;
    listed.reserve(entries.size());
    for (Entry& entry : entries) {
        Listed next{makeItem(entry), {}};
        if (entry.isDirectory) {
            // A real folder's canonical path is its parent's canonical path joined with its name,
            // which saves a realpath call; only links are resolved.
            next.folder.canonical =
                entry.isLink ? realPath(entry.path) : joinPath(folder.canonical, entry.name);
            next.folder.isLink = entry.isLink;
            next.folder.path = std::move(entry.path);
        }
        listed.push_back(std::move(next));
    }
    // Sorted before descending, so which of two links to one folder is entered
    // does not depend on the order of the listing.
    std::sort(listed.begin(), listed.end(),
              [](const Listed& a, const Listed& b) { return itemLess(a.item, b.item); });
    std::vector<FileItem> items;
    items.reserve(listed.size());
    for (Listed& next : listed) {
        // A folder that may not be entered keeps children unset, while an entered folder whose
        // listing failed gets an empty vector.
        if (next.item.isDirectory && mayEnter(next.folder, depth + 1, walk))
            next.item.children = scanFolder(next.folder, depth + 1, walk);
        items.push_back(std::move(next.item));
    }
    return items;
}

QCollator& nameCollator() {
    // Building a collator is expensive; one per thread serves every scan.
    thread_local QCollator collator = [] {
        QCollator c{QLocale()};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

// Folders come first, so a folder "Zeta" sorts before "alpha.md". "readme" and "README" collate as
// equal, and QString's < then puts "README" first, because 'R' is a lower code unit than 'r'.
bool itemLess(const FileItem& a, const FileItem& b) {
    if (a.isDirectory != b.isDirectory)
        return a.isDirectory;
    const int order = nameCollator().compare(a.name, b.name);
    // Names equal but for case: any fixed order will do.
    return order != 0 ? order < 0 : a.name < b.name;
}

} // namespace

// Returns an empty list when the top level cannot be listed. If realpath fails, the cleaned path
// serves as the project's canonical path.
QList<FileItem> FileTreeScanner::scanProjectRoot(const QString& folder) {
    std::vector<Entry> entries;
    if (!listFolder(folder, entries))
        return {};
    QString projectCanonical = realPath(folder);
    if (projectCanonical.isEmpty())
        projectCanonical = QDir::cleanPath(folder);

    QList<FileItem> items;
    QHash<QUuid, Folder> folders;
    for (const Entry& entry : entries) {
        if (entry.name.startsWith(u'.') && !keptDotNames().contains(entry.name))
            continue;
        if (!entry.isDirectory) {
            FileItem item = makeItem(entry);
            // A top-level file is kept only when shouldInclude accepts it.
            if (shouldInclude(item))
                items.append(std::move(item));
            continue;
        }
        if (!assistantFolders().contains(entry.name))
            continue;
        FileItem item = makeItem(entry);
        // The folder data is keyed by item id, because sorting reorders items before they are
        // walked.
        folders.insert(item.id, Folder{entry.path,
                                       entry.isLink ? realPath(entry.path)
                                                    : joinPath(projectCanonical, entry.name),
                                       entry.isLink});
        items.append(std::move(item));
    }
    sortFileItems(items);

    // One walk for the whole project, so a link from one assistant folder into
    // another that was already listed is not walked twice.
    Walk walk;
    walk.boundary = projectCanonical;
    // The root counts as entered, so a link anywhere below it back to the project is not walked.
    walk.entered.insert(projectCanonical);
    for (FileItem& item : items) {
        if (!item.isDirectory)
            continue;
        const Folder entry = folders.value(item.id);
        // A linked folder whose target does not resolve gets an empty children list, so it shows
        // as an empty folder instead of one that was never scanned.
        if (entry.canonical.isEmpty()) {
            item.children = std::vector<FileItem>();
            continue;
        }
        // A linked assistant folder that lives elsewhere (even the home folder
        // or the root) is listed, not walked.
        if (fileops::isSameOrInside(entry.canonical, projectCanonical) && mayEnter(entry, 1, walk))
            item.children = scanFolder(entry, 1, walk);
    }
    return items;
}

// Returns empty for a folder that does not resolve. The boundary is the folder itself, and depth
// starts at 0, where project folders start at 1.
std::vector<FileItem> FileTreeScanner::scanDirectory(const QString& folder) {
    Folder root{folder, realPath(folder), false};
    if (root.canonical.isEmpty())
        return {};
    Walk walk;
    walk.boundary = root.canonical;
    return scanFolder(root, 0, walk);
}

// readme.md is matched in any case. The component test accepts anything whose path passes through
// an assistant folder, for example .claude/commands/x.md.
bool FileTreeScanner::shouldInclude(const FileItem& item) {
    if (keptFileNames().contains(item.name))
        return true;
    if (item.isDirectory && assistantFolders().contains(item.name))
        return true;
    if (item.name.toLower() == u"readme.md")
        return true;
    const QString path = item.url.toLocalFile();
    for (QStringView component : QStringView(path).split(u'/', Qt::SkipEmptyParts)) {
        if (assistantFolders().contains(component.toString()))
            return true;
    }
    return false;
}

// Both overloads use itemLess, so a std::vector and a QList of the same items sort alike.
void FileTreeScanner::sortFileItems(std::vector<FileItem>& items) {
    std::sort(items.begin(), items.end(), itemLess);
}

void FileTreeScanner::sortFileItems(QList<FileItem>& items) {
    std::sort(items.begin(), items.end(), itemLess);
}
