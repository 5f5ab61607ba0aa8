#pragma once

#include "model/project.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <numeric>
#include <optional>
#include <vector>

// Helpers shared by the skill library's scans and operations.
namespace skilllibrary {

// The file that makes a folder a skill.
inline const QString skillFileName = QStringLiteral("SKILL.md");
// Ends the file name of a rule or skill that is switched off.
inline const QString disabledSuffix = QStringLiteral(".disabled");
// How a personal skill's folder path begins (relative to the home folder).
inline const QString personalFolderPrefix = QStringLiteral("/.claude/skills/");

// The home folder as a clean absolute path (HOME is read on every call).
QString homeFolder();
// ~/.claude, the user's own Claude Code folder: the one way to its path.
QString personalClaudeFolder();
// ~/.claude/skills
QString personalSkillsFolder();
// The project's folder as a clean absolute local path; empty when the project
// has no local folder, so nothing is ever resolved against the working folder.
QString projectRoot(const Project& project);

// The folder's entries without hidden ones (names beginning with "."), ordered
// by name so listings are stable; nothing when the folder cannot be listed.
std::optional<QStringList> listVisibleEntries(const QString& folder);
// Modification date of the file (following links), or now when it cannot be read.
QDateTime modificationDate(const QString& path);

// Whether `path` names an entry directly inside `folder` (after cleaning both).
bool isDirectlyInside(const QString& path, const QString& folder);

// The path with links resolved, or only cleaned when it does not exist.
QString canonicalPath(const QString& path);
// Whether a project's skills folder is the personal library itself: installing
// there would copy a skill onto its own source.
bool holdsPersonalLibrary(const QString& root);
// Whether a project folder is the personal ~/.claude folder or lies inside it.
bool isPersonalClaudeFolder(const QString& root);

// What keeps a name from naming a new skill folder or rule file: it must be
// one entry directly inside its kind's folder, seen and typed as it reads.
// The new skill sheet, installing and copying all ask this one check.
struct EntryNameCheck {
    bool empty = false;
    bool lineBreakOrControl = false; // a line break, ESC, NUL, ...
    bool invisible = false;          // U+202E, U+200B, ...: reads as another name
    bool separator = false;          // "/" or "\": more than one name
    bool dotName = false;            // "." or "..": the folder itself or its parent
    bool hidden = false;             // a leading ".": the scans never list it
    bool isValid() const {
        return !empty && !lineBreakOrControl && !invisible && !separator && !dotName && !hidden;
    }
    bool operator==(const EntryNameCheck&) const = default;
};
EntryNameCheck checkEntryName(QStringView name);

// The order of every skill and rule list: lowercased, canonically composed,
// compared by Unicode code points.
std::vector<char32_t> sortKey(const QString& name);

// Sorts by `name` in that order, keeping the order of equal keys.
template <typename T> void sortByName(QList<T>& items) {
    std::vector<std::vector<char32_t>> keys;
    keys.reserve(items.size());
    for (const T& item : items)
        keys.push_back(sortKey(item.name));
    std::vector<qsizetype> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&keys](qsizetype a, qsizetype b) { return keys[a] < keys[b]; });
    QList<T> sorted;
    sorted.reserve(items.size());
    for (qsizetype index : order)
        sorted.append(std::move(items[index]));
    items = std::move(sorted);
}

} // namespace skilllibrary
