/*
 * Checks names and paths of entries in user folders. Listed names must survive a decode and
 * re-encode unchanged. Names for new entries must be single safe components, and containment is
 * judged on cleaned paths one whole component at a time. The existence checks treat any error as
 * "no".
 */
#include "platform/file_names.h"

#include "platform/file_errors.h"
#include "platform/output.h"
#include "platform/text.h"

#include <QDir>
#include <QFile>

#include <climits>

#include <unistd.h>

namespace fs = std::filesystem;

namespace fileops {

// The bytes round-trip only when they are valid UTF-8; an invalid byte decodes to U+FFFD, which
// encodes back to different bytes.
std::optional<QString> entryName(const QByteArray& raw, const QString& folder) {
    QString name = QFile::decodeName(raw);
    if (QFile::encodeName(name) == raw)
        return name;
    output::printLine(QStringLiteral("Left out “%1” in %2: its name is not valid UTF-8.")
                          .arg(textutil::shownName(name), textutil::shownName(folder)));
    return std::nullopt;
}

// Only components that hold U+FFFD are looked up, by listing their parent folder. A folder that
// cannot be listed just ends that search.
std::optional<QString> undecodableComponent(const QString& path) {
    // Only a decoded bad byte leaves U+FFFD behind; no other path needs a look.
    if (!path.contains(QChar::ReplacementCharacter))
        return std::nullopt;
    // A relative path is resolved from the current folder.
    QString folder = path.startsWith(u'/') ? QStringLiteral("/") : QStringLiteral(".");
    for (const QString& component : path.split(u'/', Qt::SkipEmptyParts)) {
        if (component.contains(QChar::ReplacementCharacter)) {
            std::error_code ec;
            for (fs::directory_iterator it(toPath(folder), ec), end; !ec && it != end;
                 it.increment(ec)) {
                const QByteArray raw = QByteArray::fromStdString(it->path().filename().string());
                const QString name = QFile::decodeName(raw);
                // A name that truly contains U+FFFD also decodes to the component, but it
                // round-trips, so only the lossy one is reported.
                if (name == component && QFile::encodeName(name) != raw)
                    return component;
            }
        }
        folder = QDir(folder).filePath(component);
    }
    return std::nullopt;
}

// A backslash is refused as well, even though it is not a separator here.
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
    // This avoids a doubled slash, so "/" and "a" give "/a".
    if (folder.endsWith(u'/'))
        return folder + name;
    return folder + u'/' + name;
}

bool isSameOrInside(const QString& path, const QString& folder) {
    const QString p = QDir::cleanPath(path);
    const QString f = QDir::cleanPath(folder);
    // For "/x/app2" inside "/x/app", startsWith holds, but the character at index 6 is '2', not
    // '/'. When `p` is shorter than `f`, startsWith already fails, so at() is never reached.
    if (p == f)
        return true;
    // The root needs its own case: the general test would look for a '/' right after "/".
    if (f == u"/")
        return p.startsWith(u'/');
    return p.startsWith(f) && p.at(f.size()) == u'/';
}

qsizetype nameByteLimit(const QString& folder) {
    // pathconf gives -1 on failure or when there is no limit, and that falls back to NAME_MAX.
    const long limit = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    return limit > 0 ? qsizetype(limit) : qsizetype(NAME_MAX);
}

bool existsNoFollow(const QString& path) {
    std::error_code ec;
    // On any error, symlink_status reports a type that exists() treats as absent.
    return fs::exists(fs::symlink_status(toPath(path), ec));
}

bool isFolder(const QString& path) {
    std::error_code ec;
    // This follows links, so a link to a folder counts as a folder.
    return fs::is_directory(toPath(path), ec);
}

bool isSymLink(const QString& path) {
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(toPath(path), ec));
}

} // namespace fileops
