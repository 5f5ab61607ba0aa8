#include "platform/settings_file.h"

#include "platform/file_errors.h"
#include "platform/file_names.h"
#include "platform/file_reads.h"
#include "platform/file_tree.h"
#include "platform/file_writes.h"
#include "platform/lock_files.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QUuid>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace settingsfile {

namespace {

// A value as the settings file holds it: read back, a number or a truth value
// comes as text.
QByteArray storedForm(const QVariant& value) {
    return value.typeId() == QMetaType::QByteArray ? value.toByteArray()
                                                   : value.toString().toUtf8();
}

// The bytes a value takes in the file before escaping, without copying it.
qint64 storedSize(const QVariant& value) {
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray().size();
    if (value.typeId() == QMetaType::QString)
        return 3 * qint64(value.toString().size());
    return value.toString().toUtf8().size();
}

QString digestOf(const QByteArray& stored) {
    return QString::fromLatin1(
        QCryptographicHash::hash(stored, QCryptographicHash::Sha256).toHex());
}

// Whether the settings file on disk holds what `s` has just written.
// QSettings keeps what it wrote in memory and reports success even when the
// last buffered bytes never reached the file (a full disk, a size limit):
// what is lost is the file's end, or a run of lines. Its own output gives
// every key a line of its own and ends with a line break; the file is read
// again from the disk (once: the text is what the next look-up reads) and
// its key lines are counted, and each value just written must stand on its
// line, no shorter than the value. Reading the whole file back through
// QSettings would cost as much as the write.
bool fileHoldsWhatWasWritten(QSettings& s,
                             const QList<std::pair<QString, std::optional<QByteArray>>>& written,
                             QByteArray* text, std::shared_ptr<const inifile::Index>* lines) {
    const std::optional<QByteArray> read =
        fileops::readRegularFile(s.fileName(), nullptr, sizeLimit);
    if (!read)
        return false;
    *text = *read;
    *lines = std::make_shared<const inifile::Index>(*text);
    // Keys of this file alone, not of the files QSettings falls back on.
    s.setFallbacksEnabled(false);
    const qsizetype keys = s.allKeys().size();
    s.setFallbacksEnabled(true);
    if (text->isEmpty() ? keys != 0 : !text->endsWith('\n'))
        return false;
    if ((*lines)->keyLineCount() != keys)
        return false;
    for (const auto& [key, value] : written) {
        const std::optional<QByteArray> line = (*lines)->valueText(key);
        if (line.has_value() != value.has_value() || (line && line->size() < value->size()))
            return false;
    }
    return true;
}

// A write keeps a second name of the old file beside it, to put it back
// should the new one not reach the disk whole: the file's own name, hidden,
// with this tag and a generated id, which nothing but a write gives.
const QString keptTag = QStringLiteral(".quillmere-kept-");

QString keptName(const QString& name) {
    return u'.' + name + keptTag + QUuid::createUuid().toString(QUuid::Id128);
}

bool isKeptName(const QString& entry, const QString& name) {
    const QString start = u'.' + name + keptTag;
    return entry.size() == start.size() + 32 && entry.startsWith(start) &&
           std::all_of(entry.cbegin() + start.size(), entry.cend(), [](QChar c) {
               return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
           });
}

// What QSaveFile, through which QSettings writes, names the new file before
// it renames it into the place of `name`: the name, a dot and six letters or
// digits. A user's "Quillmere.conf.backup" reads the same, so a name alone
// never marks one as a write's.
bool isSaveFileSibling(const QString& entry, const QString& name) {
    if (entry.size() != name.size() + 7 || !entry.startsWith(name) || entry.at(name.size()) != u'.')
        return false;
    return std::all_of(entry.cbegin() + name.size() + 1, entry.cend(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
    });
}

QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
}

// Removes the regular file at `path`, never a folder or what a link leads to.
void removeFile(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(name.constData(), &info) == 0 && S_ISREG(info.st_mode))
        ::unlink(name.constData());
}

// The note a write leaves in its lock while it runs: the second name it
// keeps of the old file, where QSettings puts its new one and what stood
// there already, and a digest of each value it writes, by which the new file
// is told from any other once it is left.
QByteArray noteOf(const QString& kept, const QString& target, const Changes& changes) {
    const QString folder = QFileInfo(target).path();
    const QString name = QFileInfo(target).fileName();
    QJsonArray present;
    for (const QString& entry : entriesOf(folder)) {
        if (isSaveFileSibling(entry, name))
            present.append(entry);
    }
    QJsonObject values;
    for (const auto& [key, value] : changes)
        values.insert(key, value ? QJsonValue(digestOf(storedForm(*value))) : QJsonValue());
    return QJsonDocument(QJsonObject{{QStringLiteral("kept"), kept},
                                     {QStringLiteral("folder"), folder},
                                     {QStringLiteral("name"), name},
                                     {QStringLiteral("present"), present},
                                     {QStringLiteral("values"), values}})
        .toJson(QJsonDocument::Compact);
}

// Whether `settings` gives every key the value a write noted (by digest), or
// none where it took the key away.
bool holdsValues(const QSettings& settings, const QJsonObject& values) {
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        const QVariant value = settings.value(it.key());
        if (it.value().isNull()
                ? value.isValid()
                : !value.isValid() || digestOf(storedForm(value)) != it.value().toString())
            return false;
    }
    return true;
}

// Whether the file at `path` is the one a write cut short before its rename
// made: the settings file as it still stands (`before`), with what the write
// noted, and nothing else. A copy a user made of the settings file, of
// another host's or of an earlier one is none of that, whatever its name.
bool isTheWritesNewFile(const QString& path, const QSettings& before, const QJsonObject& values) {
    const QSettings candidate(path, QSettings::IniFormat);
    if (candidate.status() != QSettings::NoError || !holdsValues(candidate, values))
        return false;
    QStringList keys = candidate.allKeys() + before.allKeys();
    keys.removeDuplicates();
    return std::all_of(keys.cbegin(), keys.cend(), [&](const QString& key) {
        return values.contains(key) || candidate.value(key) == before.value(key);
    });
}

} // namespace

QByteArray stampOf(const struct stat& info) {
    return QByteArray::number(qulonglong(info.st_dev)) + ' ' +
           QByteArray::number(qulonglong(info.st_ino)) + ' ' +
           QByteArray::number(qlonglong(info.st_size)) + ' ' +
           QByteArray::number(qlonglong(info.st_mtim.tv_sec)) + '.' +
           QByteArray::number(qlonglong(info.st_mtim.tv_nsec)) + ' ' +
           QByteArray::number(qlonglong(info.st_ctim.tv_sec)) + '.' +
           QByteArray::number(qlonglong(info.st_ctim.tv_nsec));
}

std::optional<QByteArray> stampOf(const QString& file) {
    struct stat info {};
    if (::stat(QFile::encodeName(file).constData(), &info) != 0)
        return std::nullopt;
    return stampOf(info);
}

// A file server's clock may run this far ahead of this machine's: a time
// within it is one a store may have left, and is kept apart from.
constexpr qint64 clockSkewMs = 60000;

void keepTimesApart(const QByteArray& path, const struct timespec& replaced) {
    struct stat info {};
    if (::stat(path.constData(), &info) != 0)
        return;
    const auto milliseconds = [](const struct timespec& time) {
        return qint64(time.tv_sec) * 1000 + time.tv_nsec / 1000000;
    };
    const qint64 after = milliseconds(replaced) + 1;
    if (milliseconds(info.st_mtim) >= after ||
        milliseconds(replaced) > QDateTime::currentMSecsSinceEpoch() + clockSkewMs)
        return;
    const struct timespec times[2] = {{0, UTIME_OMIT},
                                      {time_t(after / 1000), long(after % 1000) * 1000000}};
    ::utimensat(AT_FDCWD, path.constData(), times, 0);
}

std::optional<QString> write(QSettings& s, const Changes& due, lockfiles::Lock& lock,
                             Written* written) {
    const QString file = s.fileName();
    const QString shown = QFileInfo(file).fileName();
    QString error;
    if (!fileops::makeFolders(QFileInfo(file).path(), &error))
        return error;
    // A folder or a pipe in the file's place cannot be written either.
    const QByteArray path = QFile::encodeName(file);
    struct stat info {};
    const bool existed = ::stat(path.constData(), &info) == 0;
    // A link whose file is gone (a dotfiles folder moved): QSettings would
    // fail on it and say no more than that.
    if (!existed && errno == ENOENT && fileops::isSymLink(file)) {
        // As the link gives it: relative to the link's folder or not.
        std::error_code ec;
        const QString target =
            fileops::fromPath(std::filesystem::read_symlink(fileops::toPath(file), ec));
        return QStringLiteral("The settings file “%1” is a link to “%2”, which is not there.")
            .arg(shown, target);
    }
    if (existed && !S_ISREG(info.st_mode)) {
        fileops::readRegularFile(file, &error, sizeLimit);
        return error;
    }
    // QSettings would fail on it and say no more than that.
    if (existed && fileops::unwritableFile(file, true))
        return QStringLiteral("The settings file “%1” is not writable.").arg(shown);
    // A link's target is what QSettings writes.
    const QString real = existed ? QFileInfo(file).canonicalFilePath() : QString();
    const QString target = real.isEmpty() ? file : real;
    // Room for the whole new file first: QSettings would otherwise replace
    // the file with as much of it as fitted. Escaping can make a byte four.
    qint64 needed = (existed ? qint64(info.st_size) : 0) + 64;
    for (const auto& [key, value] : due)
        needed += key.toUtf8().size() + (value ? 4 * storedSize(*value) : 0);
    if (!fileops::hasRoomBeside(target, needed, &error))
        return error;
    // What the file held before, to put back should the write damage it:
    // QSettings puts a new file in its place, so a second name for the old
    // one keeps it whole without copying it; where the file system has no
    // such names, its text is kept.
    QString previousName =
        existed ? QFileInfo(real).path() + u'/' + keptName(QFileInfo(real).fileName()) : QString();
    lock.setNote(noteOf(previousName, target, due));
    std::optional<QByteArray> previousText;
    if (existed && ::link(QFile::encodeName(real).constData(),
                          QFile::encodeName(previousName).constData()) != 0) {
        previousName.clear();
        previousText = fileops::readRegularFile(file, &error, sizeLimit);
        if (!previousText) {
            lock.setNote({});
            return error;
        }
    }

    QList<std::pair<QString, std::optional<QByteArray>>> values;
    for (const auto& [key, value] : due) {
        if (value) {
            s.setValue(key, *value);
            values.append({key, storedForm(*value)});
        } else {
            s.remove(key);
            values.append({key, std::nullopt});
        }
    }
    s.sync();
    // A FormatError only says the old file held lines QSettings could not
    // read; it writes the file all the same.
    if (s.status() == QSettings::AccessError ||
        !fileHoldsWhatWasWritten(s, values, &written->text, &written->lines)) {
        QString restoreError;
        if (!previousName.isEmpty()) {
            const QByteArray kept = QFile::encodeName(previousName);
            if (::rename(kept.constData(), QFile::encodeName(real).constData()) != 0)
                restoreError = QStringLiteral("The settings file “%1” could not be put back: %2")
                                   .arg(shown, fileops::systemReason(errno));
            else // a rename between two names of one file (nothing was written) leaves both
                ::unlink(kept.constData());
        } else if (previousText) {
            fileops::writeFileAtomically(file, *previousText, &restoreError);
        } else {
            fileops::removePath(file, nullptr);
        }
        lock.setNote({});
        if (!restoreError.isEmpty())
            return restoreError;
        return QStringLiteral("The settings file “%1” could not be written in full.").arg(shown);
    }
    if (!previousName.isEmpty())
        ::unlink(QFile::encodeName(previousName).constData());
    if (existed)
        keepTimesApart(path, info.st_mtim);
    lock.setNote({});
    written->stamp = stampOf(file);
    return std::nullopt;
}

void clearAwayCutShortWrite(const QString& file, lockfiles::Lock& lock) {
    // QSettings locks "<file>.lock" while it writes, and every write runs
    // under this lock: one that is there was left by a write cut short, and
    // would hold the next one until it is half a minute old.
    removeFile(file + QStringLiteral(".lock"));
    const QString real = QFileInfo(file).canonicalFilePath();
    const QFileInfo target(real.isEmpty() ? file : real);
    for (const QString& entry : entriesOf(target.path())) {
        if (isKeptName(entry, target.fileName()))
            removeFile(target.path() + u'/' + entry);
    }
    const QByteArray text = lock.note();
    if (text.isEmpty())
        return;
    const QJsonObject note = QJsonDocument::fromJson(text).object();
    // Where the write kept it, should the link lead elsewhere now.
    const QString kept = note.value(QStringLiteral("kept")).toString();
    const QString keptFile = QFileInfo(kept).fileName();
    const qsizetype tag = keptFile.lastIndexOf(keptTag);
    if (tag > 1 && isKeptName(keptFile, keptFile.mid(1, tag - 1)))
        removeFile(kept);
    // The new file QSaveFile was about to rename into place, under a name of
    // its own that did not stand there before. Once the settings file holds
    // the write, that name went with the rename, and whatever bears such a
    // name now is another's: a copy of the settings file made since.
    const QString folder = note.value(QStringLiteral("folder")).toString();
    const QString name = note.value(QStringLiteral("name")).toString();
    const QJsonArray present = note.value(QStringLiteral("present")).toArray();
    const QJsonObject values = note.value(QStringLiteral("values")).toObject();
    const QSettings settingsFile(folder + u'/' + name, QSettings::IniFormat);
    if (!folder.isEmpty() && !name.isEmpty() && !holdsValues(settingsFile, values)) {
        for (const QString& entry : entriesOf(folder)) {
            const QString path = folder + u'/' + entry;
            if (isSaveFileSibling(entry, name) && !present.contains(entry) &&
                isTheWritesNewFile(path, settingsFile, values))
                removeFile(path);
        }
    }
    lock.setNote({});
}

} // namespace settingsfile
