/*
 * Supplies the path, listing and naming helpers that the skill library builds on. Home and
 * personal folder paths are derived from the home path, with a root home treated as an empty
 * prefix. listVisibleEntries runs listOnce, and if a hidden leftover from an interrupted replace
 * was seen, calls finishInterruptedReplaces and lists a second time. Path comparisons run first on
 * cleaned text and then on canonical paths, so links to the same folder still match. sortKey folds
 * names into comparable code-point keys.
 */
#include "library/skill_library_support.h"

#include "platform/file_names.h"
#include "platform/file_replace.h"
#include "platform/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace skilllibrary {

QString homeFolder() {
    return QDir::cleanPath(QDir::homePath());
}

QString personalClaudeFolder() {
    const QString home = homeFolder();
    // A home of "/" gives "/.claude" rather than "//.claude".
    return (home == u"/" ? QString() : home) + QStringLiteral("/.claude");
}

QString personalSkillsFolder() {
    return personalClaudeFolder() + QStringLiteral("/skills");
}

QString projectRoot(const Project& project) {
    if (!project.url.isLocalFile())
        return {};
    const QString path = project.url.toLocalFile();
    // An empty result means the project has no usable local folder, and callers skip it.
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return {};
    return QDir::cleanPath(path);
}

namespace {

// One listing; `sawLeftover` tells whether an interrupted replace left entries.
std::optional<QStringList> listOnce(const QString& folder, bool* sawLeftover) {
    std::error_code ec;
    fs::directory_iterator it(fs::path(QFile::encodeName(folder).toStdString()), ec);
    if (ec)
        return std::nullopt;
    QStringList names;
    // increment(ec) is used instead of ++ so a failure mid-listing sets ec, and the whole listing
    // is dropped rather than returned partly filled.
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec)
            return std::nullopt;
        const QByteArray raw = QByteArray::fromStdString(it->path().filename().string());
        // Dot entries are never listed; they only raise the leftover flag.
        if (raw.startsWith('.')) {
            if (fileops::isReplaceLeftover(QFile::decodeName(raw)))
                *sawLeftover = true;
            continue;
        }
        // Names that entryName rejects, or that come back empty, are left out.
        const std::optional<QString> name = fileops::entryName(raw, folder);
        if (name && !name->isEmpty())
            names.append(*name);
    }
    if (ec)
        return std::nullopt;
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

std::optional<QStringList> listVisibleEntries(const QString& folder) {
    bool sawLeftover = false;
    std::optional<QStringList> names = listOnce(folder, &sawLeftover);
    if (!sawLeftover)
        return names;
    // A replace ended by a crash: its old entry may be the only copy, under a
    // hidden name. Put it back (or finish the replace) before listing.
    fileops::finishInterruptedReplaces(folder);
    // The flag is not reset, and the second listing is returned whatever it sees.
    return listOnce(folder, &sawLeftover);
}

EntryNameCheck checkEntryName(QStringView name) {
    EntryNameCheck check;
    check.empty = name.isEmpty();
    check.lineBreakOrControl = textutil::hasLineBreakOrControl(name);
    check.invisible = textutil::hasInvisibleCharacter(name);
    check.separator = name.contains(u'/') || name.contains(u'\\');
    check.dotName = name == u"." || name == u"..";
    check.hidden = name.startsWith(u'.');
    return check;
}

QDateTime modificationDate(const QString& path) {
    const QDateTime date = QFileInfo(path).lastModified();
    // A file that is gone or unreadable gets the current time, so callers always receive a valid
    // date.
    return date.isValid() ? date : QDateTime::currentDateTime();
}

bool isDirectlyInside(const QString& path, const QString& folder) {
    const QString cleanPath = QDir::cleanPath(path);
    const QString cleanFolder = QDir::cleanPath(folder);
    if (cleanPath == cleanFolder)
        return false;
    // For example, "/a/b" in "/a" is true, "/a" in "/" is true through the slash-at-zero case, and
    // "/a" in "/a" is false.
    const qsizetype slash = cleanPath.lastIndexOf(u'/');
    if (slash < 0)
        return false;
    const QString parent = slash == 0 ? QStringLiteral("/") : cleanPath.left(slash);
    return parent == cleanFolder;
}

QString canonicalPath(const QString& path) {
    const QString resolved = QFileInfo(path).canonicalFilePath();
    // canonicalFilePath is empty when the path does not exist, so the cleaned text is used
    // instead.
    return resolved.isEmpty() ? QDir::cleanPath(path) : resolved;
}

bool holdsPersonalLibrary(const QString& root) {
    const QString home = homeFolder();
    const QString claudeFolder = personalClaudeFolder();
    if (root == home || root == claudeFolder)
        return true;
    const QString rootCanonical = canonicalPath(root);
    if (rootCanonical == canonicalPath(home) || rootCanonical == canonicalPath(claudeFolder))
        return true;
    // Also true when the root's own .claude/skills resolves to the personal skills folder, for
    // example through a link.
    return canonicalPath(root + QStringLiteral("/.claude/skills")) ==
           canonicalPath(personalSkillsFolder());
}

bool isPersonalClaudeFolder(const QString& root) {
    if (root.isEmpty())
        return false;
    const QString claudeFolder = personalClaudeFolder();
    return fileops::isSameOrInside(QDir::cleanPath(root), claudeFolder) ||
           fileops::isSameOrInside(canonicalPath(root), canonicalPath(claudeFolder));
}

std::vector<char32_t> sortKey(const QString& name) {
    std::vector<char32_t> key;
    key.reserve(name.size());
    // Plain ASCII is its own composed form: lowercase it in place, without the
    // copies that every list refresh would otherwise make for each name.
    bool ascii = true;
    for (QChar c : name) {
        const char16_t unit = c.unicode();
        if (unit >= 0x80) {
            ascii = false;
            break;
        }
        // Only A to Z shift down by 32, so "Abc" gives the key a, b, c.
        key.push_back(unit >= u'A' && unit <= u'Z' ? char32_t(unit + 32) : char32_t(unit));
    }
    if (ascii)
        return key;
    // At the first unit of 0x80 or above, the partial ASCII key is discarded and the whole name is
    // rebuilt as lowercased NFC code points.
    key.clear();
    const QString folded = name.toLower().normalized(QString::NormalizationForm_C);
    for (char32_t c : folded.toUcs4())
        key.push_back(c);
    return key;
}

} // namespace skilllibrary
