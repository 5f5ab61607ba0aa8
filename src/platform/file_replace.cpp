#include "platform/file_replace.h"

#include "platform/file_errors.h"
#include "platform/file_names.h"
#include "platform/file_tree.h"
#include "platform/output.h"
#include "platform/settings_paths.h"
#include "platform/text.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace fileops {

namespace {

// A fresh id for a name only a replace makes: 32 lowercase hexadecimal digits.
QString generatedId() {
    return QUuid::createUuid().toString(QUuid::Id128);
}

// A replace names what it leaves in a folder with a generated id after one of
// these, so recovery never mistakes a user's own file for one of them:
// ".quillmere-new-<id>" for a copy being built or an old or removed copy on
// its way out, ".quillmere-old-<id>-<name>" for the old entry of <name> set
// aside, and ".quillmere-aside-<id>" for a folder that holds the old entry of
// a name too long to follow an id, under that name.
const std::string oldTag = ".quillmere-old-";
const std::string newTag = ".quillmere-new-";
const std::string asideTag = ".quillmere-aside-";
constexpr size_t idLength = 32;

bool isGeneratedId(std::string_view text) {
    return text.size() == idLength && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// What a name says about the replace that left it. Only names of the exact
// forms above qualify: ".quillmere-old-notes.md" is a user's file.
struct LeftoverName {
    enum class Kind { building, old, holder };
    Kind kind = Kind::building;
    std::string original; // the name an old entry was set aside from
};

std::optional<LeftoverName> parseLeftover(std::string_view name) {
    if (name.substr(0, newTag.size()) == newTag) {
        if (isGeneratedId(name.substr(newTag.size())))
            return LeftoverName{};
        return std::nullopt;
    }
    if (name.substr(0, asideTag.size()) == asideTag) {
        if (isGeneratedId(name.substr(asideTag.size())))
            return LeftoverName{LeftoverName::Kind::holder, {}};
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
    return LeftoverName{LeftoverName::Kind::old, std::string(original)};
}

} // namespace

namespace {

// How long work waits for another copy to finish clearing away what a crash
// left: removing that takes a moment.
constexpr int workLockWaitMs = 2000;

} // namespace

WorkInProgress::WorkInProgress() {
    const QString path = settingspaths::workLock();
    makeFolders(QFileInfo(path).path(), nullptr);
    lockfiles::Attempt attempt = lockfiles::take(path, lockfiles::Mode::shared, workLockWaitMs);
    if (attempt.busy)
        m_refused = QStringLiteral("another running copy of Quillmere is clearing away what an "
                                   "interrupted change left; try again in a moment");
    // One that cannot be had at all (a settings folder this user may not
    // write) guards nothing: the work goes on, as it does with one copy.
    m_lock = std::move(attempt.lock);
}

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

// Removes an entry that is already out of its name.
void removeHidden(const fs::path& path, std::error_code& ec) {
    if (const int seamError = replaceSeam().removalError) {
        ec = std::error_code(seamError, std::generic_category());
        return;
    }
    removeTree(path, ec);
}

// An old entry set aside while its place is empty, in the same folder so
// that moving it is a rename: under a name that records its own beside a
// generated id, or, where that name would be longer than the folder allows,
// under its own name inside a folder of its own. Either way a crash leaves
// what finishInterruptedReplaces needs to put it back.
struct Aside {
    fs::path original;
    fs::path aside;  // where the entry is
    fs::path holder; // the folder that holds it, or empty
    // What stands for the entry in its own folder.
    const fs::path& top() const { return holder.empty() ? aside : holder; }
};

Aside asideFor(const fs::path& original) {
    const std::string id = generatedId().toStdString();
    const fs::path folder = original.parent_path();
    const std::string flat = oldTag + id + '-' + original.filename().string();
    if (qsizetype(flat.size()) <= nameByteLimit(fromPath(folder)))
        return Aside{original, folder / flat, {}};
    const fs::path holder = folder / (asideTag + id);
    return Aside{original, holder / original.filename(), holder};
}

bool existsNoFollow(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

QString shownName(const fs::path& path) {
    return textutil::shownName(fromPath(path.filename()));
}

// The first folder of `entry` (itself, and every folder inside it; links are
// not followed) whose entries this user may not remove, or that another file
// system is mounted on, named from the entry's own name ("review/ref/deep"),
// with the reason. Removing a folder whole takes listing and emptying each
// of them; a file goes by its folder's permissions alone, so a read-only
// file stops nothing. What is mounted inside is not the folder's to remove:
// a share, a backup disk or a folder bound there would be emptied.
struct FolderThatStays {
    QString shown;
    QString reason;
};
std::optional<FolderThatStays> folderThatStays(const fs::path& entry) {
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(entry, ec)))
        return std::nullopt;
    const fs::path parent = entry.parent_path();
    const std::optional<Mount> own = mountOf(parent);
    std::vector<fs::path> pending{entry.filename()};
    while (!pending.empty()) {
        const fs::path relative = std::move(pending.back());
        pending.pop_back();
        const fs::path folder = parent / relative;
        const auto stays = [&relative](const QString& reason) {
            return FolderThatStays{textutil::shownName(fromPath(relative)), reason};
        };
        if (mountOf(folder) != own)
            return stays(QStringLiteral("another file system is mounted there"));
        if (::access(folder.c_str(), R_OK | W_OK | X_OK) != 0)
            return stays(systemReason(errno));
        for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator();
             it.increment(ec)) {
            std::error_code statusError;
            if (fs::is_directory(it->symlink_status(statusError)))
                pending.push_back(relative / it->path().filename());
        }
        if (ec)
            return stays(systemReason(ec.value()));
    }
    return std::nullopt;
}

// Where what could not be removed of an entry waits: in the folder the user
// knows it by, under the hidden name it took on its way out.
QString whereLeft(const fs::path& hidden, const std::error_code& ec) {
    return QStringLiteral("what is left is in %1, hidden as “%2” (%3).")
        .arg(textutil::shownName(fromPath(hidden.parent_path())), shownName(hidden),
             QString::fromLocal8Bit(ec.message()));
}

// What is left of an entry that went from its name: said to the caller that
// takes it, else logged.
void noteLeftBehind(QString* leftBehind, const QString& note) {
    if (!leftBehind) {
        output::printLine(note);
        return;
    }
    if (!leftBehind->isEmpty())
        *leftBehind += u'\n';
    *leftBehind += note;
}

} // namespace

bool replaceEntry(const QString& replacement, const QString& target, QString* error,
                  const QStringList& alsoReplaced, QString* leftBehind) {
    const auto refuse = [&](const QString& reason) {
        setError(error,
                 QStringLiteral("Could not replace “%1”: %2").arg(displayName(target), reason));
        return false;
    };
    const auto fail = [&](const std::error_code& ec) {
        return refuse(QString::fromLocal8Bit(ec.message()));
    };
    const WorkInProgress work;
    if (work.refused())
        return refuse(*work.refused());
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
    // A file the user may not write is refused, as a save refuses it; the
    // renames below would go through all the same. A folder, or a link (which
    // is replaced itself), goes by the folder's permissions alone.
    QStringList replaced{target};
    for (const fs::path& path : retired)
        replaced.append(fromPath(path));
    for (const QString& path : replaced) {
        if (const std::optional<QString> refused = unwritableFile(path, false))
            return refuse(*refused);
        // Once the new entry is in, an old one that cannot be emptied would
        // stay hidden: it is refused while it is still whole in its place.
        if (const std::optional<FolderThatStays> stays = folderThatStays(toPath(path)))
            return refuse(QStringLiteral("the old “%1” cannot be removed: %2")
                              .arg(stays->shown, stays->reason));
    }

    std::vector<Aside> asides;
    const auto putBack = [&asides] {
        for (auto it = asides.rbegin(); it != asides.rend(); ++it) {
            std::error_code ec;
            fs::rename(it->aside, it->original, ec);
            if (ec)
                output::printLine(
                    QStringLiteral("Could not put “%1” back: %2")
                        .arg(shownName(it->original), QString::fromLocal8Bit(ec.message())));
            else if (!it->holder.empty())
                fs::remove(it->holder, ec);
        }
    };
    const auto setAside = [&asides](const fs::path& original, std::error_code& ec) {
        const Aside entry = asideFor(original);
        if (!entry.holder.empty()) {
            beforeStep(u"make holder");
            fs::create_directory(entry.holder, ec);
            if (ec)
                return false;
        }
        beforeStep(u"set aside");
        fs::rename(entry.original, entry.aside, ec);
        if (ec) {
            if (!entry.holder.empty()) {
                std::error_code ignored;
                fs::remove(entry.holder, ignored);
            }
            return false;
        }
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
            oldCopy = asides.back().top();
            asides.pop_back();
        }
    }

    // The new entry is in. The retired entries still wait under names that
    // would give them back: they take leftover names before they are removed,
    // so a crash midway never brings back half of one.
    std::vector<Aside> leftovers;
    if (!oldCopy.empty())
        leftovers.push_back({to, oldCopy, {}});
    for (const Aside& entry : asides) {
        const fs::path leftover = toPath(temporarySibling(fromPath(entry.original)));
        beforeStep(u"retire");
        fs::rename(entry.top(), leftover, ec);
        leftovers.push_back({entry.original, ec ? entry.top() : leftover, {}});
    }
    for (const Aside& entry : leftovers) {
        beforeStep(u"remove");
        removeHidden(entry.aside, ec);
        if (ec)
            noteLeftBehind(leftBehind,
                           QStringLiteral("Could not remove the old copy of “%1”: %2")
                               .arg(shownName(entry.original), whereLeft(entry.aside, ec)));
    }
    return true;
}

bool removeEntryWhole(const QString& path, QString* error, QString* leftBehind) {
    const WorkInProgress work;
    if (work.refused()) {
        setError(
            error,
            QStringLiteral("Could not remove “%1”: %2").arg(displayName(path), *work.refused()));
        return false;
    }
    const fs::path entry = toPath(path);
    // Out of its name the entry is gone for the user, so what could never be
    // removed keeps it in place, whole.
    if (const std::optional<QString> refusal = wholeRemovalRefusal(path)) {
        setError(error, *refusal);
        return false;
    }
    // Removing a folder is a step per file, and any of them can fail or be
    // cut short: taken out of its name first, the folder is never seen half
    // removed, and the hidden name tells the next scan to finish the job.
    const fs::path aside = toPath(temporarySibling(path));
    std::error_code ec;
    fs::rename(entry, aside, ec);
    if (ec) {
        setError(error, QStringLiteral("Could not remove"), path, ec);
        return false;
    }
    removeHidden(aside, ec);
    if (ec)
        noteLeftBehind(leftBehind, QStringLiteral("Could not remove all of the deleted “%1”: %2")
                                       .arg(shownName(entry), whereLeft(aside, ec)));
    return true;
}

std::optional<QString> wholeRemovalRefusal(const QString& path) {
    const std::optional<FolderThatStays> stays = folderThatStays(toPath(path));
    if (!stays)
        return std::nullopt;
    return QStringLiteral("Could not remove “%1”: %2").arg(stays->shown, stays->reason);
}

bool isReplaceLeftover(QStringView name) {
    return parseLeftover(QFile::encodeName(name.toString()).toStdString()).has_value();
}

void finishInterruptedReplaces(const QString& folder) {
    const fs::path base = toPath(folder);
    const QString shownFolder = textutil::shownName(folder);
    // Held by no running copy (this one included), no work is under way:
    // what is there was left. A lock that cannot be had at all tells
    // nothing of the work of others, which may be under way all the same.
    const QString workLock = settingspaths::workLock();
    makeFolders(QFileInfo(workLock).path(), nullptr);
    const lockfiles::Attempt clearing = lockfiles::tryTake(workLock, lockfiles::Mode::exclusive);
    if (clearing.busy) {
        output::printLine(QStringLiteral("Left what an interrupted change may have left in %1 as "
                                         "it is for now: a running copy of Quillmere is at work "
                                         "in these folders.")
                              .arg(shownFolder));
        return;
    }
    if (!clearing.lock.isHeld()) {
        output::printLine(
            QStringLiteral("Left what an interrupted change may have left in %1 as it is: the "
                           "lock %2, which keeps it apart from the work of other running copies "
                           "of Quillmere, cannot be had (%3).")
                .arg(shownFolder, workLock,
                     clearing.inTheWay ? QStringLiteral("something else stands in its place")
                                       : systemReason(clearing.error)));
        return;
    }
    std::vector<std::pair<std::string, LeftoverName>> olds;
    std::vector<std::string> holders;
    std::vector<std::string> news;
    std::error_code ec;
    for (fs::directory_iterator it(base, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        std::string name = it->path().filename().string();
        std::optional<LeftoverName> leftover = parseLeftover(name);
        if (!leftover)
            continue; // not made by a replace: the user's, left alone
        switch (leftover->kind) {
        case LeftoverName::Kind::old:
            olds.emplace_back(std::move(name), std::move(*leftover));
            break;
        case LeftoverName::Kind::holder:
            holders.push_back(std::move(name));
            break;
        case LeftoverName::Kind::building:
            news.push_back(std::move(name));
            break;
        }
    }
    const auto reason = [](const std::error_code& code) {
        return QString::fromLocal8Bit(code.message());
    };
    // The old entry at `aside` of the entry named `original`: the only copy
    // there is while that name is free, a replaced one once it is taken.
    // `container` is what goes once the entry is back or removed.
    const auto finishOld = [&](const fs::path& aside, const fs::path& original,
                               const fs::path& container) {
        const fs::path place = base / original;
        const QString shown = textutil::shownName(fromPath(original));
        std::error_code code;
        if (existsNoFollow(place)) {
            removeTree(container, code);
            output::printLine(
                code ? QStringLiteral("Could not remove the old copy of “%1” left by an "
                                      "interrupted replace in %2: %3")
                           .arg(shown, shownFolder, reason(code))
                     : QStringLiteral("Removed the old copy of “%1” left by an interrupted "
                                      "replace in %2.")
                           .arg(shown, shownFolder));
            return;
        }
        fs::rename(aside, place, code);
        if (!code && container != aside)
            fs::remove(container, code);
        output::printLine(
            code ? QStringLiteral("Could not put “%1” back after an interrupted replace in %2: %3")
                       .arg(shown, shownFolder, reason(code))
                 : QStringLiteral("Put “%1” back after an interrupted replace in %2.")
                       .arg(shown, shownFolder));
    };
    // Old entries first: one whose place is empty is the only copy there is.
    for (const auto& [name, leftover] : olds)
        finishOld(base / name, fs::path(leftover.original), base / name);
    for (const std::string& name : holders) {
        const fs::path holder = base / name;
        // Only a folder holding one entry (or none, when the crash came
        // before the entry moved in) is what a replace leaves.
        if (!fs::is_directory(fs::symlink_status(holder, ec)))
            continue;
        std::vector<fs::path> held;
        for (fs::directory_iterator it(holder, ec); !ec && it != fs::directory_iterator();
             it.increment(ec))
            held.push_back(it->path());
        if (ec || held.size() > 1) {
            output::printLine(QStringLiteral("Left “%1” in %2 as it is: it holds more than the "
                                             "one entry an interrupted replace sets aside.")
                                  .arg(fromPath(fs::path(name)), shownFolder));
            continue;
        }
        if (!held.empty()) {
            finishOld(held.front(), held.front().filename(), holder);
            continue;
        }
        fs::remove(holder, ec);
        output::printLine(
            ec ? QStringLiteral("Could not remove “%1” left by an interrupted replace in %2: %3")
                     .arg(fromPath(fs::path(name)), shownFolder, reason(ec))
               : QStringLiteral("Removed “%1” left by an interrupted replace in %2.")
                     .arg(fromPath(fs::path(name)), shownFolder));
    }
    for (const std::string& name : news) {
        removeTree(base / name, ec);
        const QString shown = fromPath(fs::path(name));
        output::printLine(
            ec ? QStringLiteral("Could not remove “%1” left by an interrupted replace in %2: %3")
                     .arg(shown, shownFolder, reason(ec))
               : QStringLiteral("Removed “%1” left by an interrupted replace in %2.")
                     .arg(shown, shownFolder));
    }
}

void setReplaceSeam(ReplaceSeam seam) {
    replaceSeam() = std::move(seam);
}

} // namespace fileops
