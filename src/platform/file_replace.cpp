#include "platform/file_replace.h"

#include "platform/file_errors.h"
#include "platform/output.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <fcntl.h>
#include <stdio.h>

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

} // namespace fileops
