#include "platform/settings_store.h"

#include "platform/file_errors.h"
#include "platform/file_reads.h"
#include "platform/file_replace.h"
#include "platform/file_tree.h"
#include "platform/file_writes.h"
#include "platform/lock_files.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QThread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include <limits>

namespace {

// QSettings reads and writes its file whole, whatever its size, and the lists
// the app keeps in it have no bound. A copy of the file kept to put back must
// not be refused where QSettings reads it: a limit here would make every
// write fail once the file grew past it.
constexpr qint64 settingsFileSizeLimit = std::numeric_limits<qint64>::max() / 2;

QSettings settings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quillmere"),
                     QStringLiteral("Quillmere"));
}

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

// What identifies the file as it is now: another write changes one of them,
// and putting a file back in its place changes its change time.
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
        fileops::readRegularFile(s.fileName(), nullptr, settingsFileSizeLimit);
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

// Copies of the app hand the settings lock between them every few
// milliseconds while they store at once. A waiting copy tries again at this
// short fixed interval: QLockFile's own waits grow to seconds, and a copy
// that waits that long between tries keeps missing the lock.
constexpr int lockRetryMs = 25;
// A holder stopped this long (kill -STOP, a debugger) is not waited for...
constexpr qint64 stoppedHolderMs = 500;
// ...nor one that holds the lock this long without using the processor (it
// hangs). A store takes milliseconds, or seconds for a file of many
// megabytes, or a minute on a machine so busy that its holder seldom gets a
// processor: it still uses one now and then, and is waited for.
constexpr qint64 idleHolderMs = 10000;

// What QSaveFile, through which QSettings writes, names the new file before
// it renames it into the place of `file`: its name, a dot and six letters.
bool isSaveFileSibling(const QString& name, const QString& file) {
    if (name.size() != file.size() + 7 || !name.startsWith(file) || name.at(file.size()) != u'.')
        return false;
    return std::all_of(name.cbegin() + file.size() + 1, name.cend(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    });
}

// QSettings takes a file for the one it read while its size and its time, to
// the millisecond, are the same, and the file system stamps a file with a
// clock that moves a few milliseconds at a time: two copies that store within
// one step of it can leave files of one size and one time, and a copy that
// read the first would read its own memory for the second, and write it back
// over the other copy's values. So each new file gets a later millisecond
// than the one it replaced.
void keepTimesApart(const QByteArray& path, const struct timespec& replaced) {
    struct stat info {};
    if (::stat(path.constData(), &info) != 0)
        return;
    const auto milliseconds = [](const struct timespec& time) {
        return qint64(time.tv_sec) * 1000 + time.tv_nsec / 1000000;
    };
    const qint64 after = milliseconds(replaced) + 1;
    if (milliseconds(info.st_mtim) >= after)
        return;
    const struct timespec times[2] = {{0, UTIME_OMIT},
                                      {time_t(after / 1000), long(after % 1000) * 1000000}};
    ::utimensat(AT_FDCWD, path.constData(), times, 0);
}

bool isAtOrAfter(const struct timespec& time, const struct timespec& since) {
    return time.tv_sec != since.tv_sec ? time.tv_sec > since.tv_sec : time.tv_nsec >= since.tv_nsec;
}

} // namespace

SettingsStore::SettingsStore() {
    // The app's first look at the file (nothing reads it through QSettings
    // before) reads it whole: unless another copy replaced it meanwhile,
    // QSettings then holds the text of the file as it is.
    const QString file = fileName();
    const std::optional<QByteArray> before = stampOf(file);
    if (before && settings().status() != QSettings::AccessError && stampOf(file) == before)
        m_textHeld = *before;
}

SettingsStore& SettingsStore::instance() {
    static SettingsStore store;
    return store;
}

const std::optional<QVariant>* SettingsStore::pending(const QString& key) const {
    for (auto it = m_pending.crbegin(); it != m_pending.crend(); ++it) {
        if (it->first == key)
            return &it->second;
    }
    return nullptr;
}

QVariant SettingsStore::value(const QString& key) const {
    if (const std::optional<QVariant>* waiting = pending(key))
        return waiting->value_or(QVariant());
    return settings().value(key);
}

std::optional<QByteArray> SettingsStore::data(const QString& key) const {
    const QVariant value = this->value(key);
    if (!value.isValid())
        return std::nullopt;
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray();
    if (value.typeId() == QMetaType::QString)
        return value.toString().toUtf8();
    return QByteArray();
}

bool SettingsStore::StoredBytes::holdsNothing() const {
    if (!whole)
        return false;
    const QByteArray text = whole->trimmed();
    return text.isEmpty() || (!keptByWrites && text == "\"\"");
}

std::optional<SettingsStore::StoredBytes> SettingsStore::storedBytes(const QString& key) const {
    const QSettings s = settings();
    const QVariant value = s.value(key);
    StoredBytes stored;
    // The form the app writes: the file itself need not be read.
    if (value.typeId() == QMetaType::QByteArray) {
        stored.readings.append(value.toByteArray());
        stored.whole = value.toByteArray();
        stored.keptByWrites = true;
        return stored;
    }
    std::optional<QByteArray> line;
    if (const std::shared_ptr<const Text> file = fileText())
        line = file->lines->valueText(key);
    // A value QSettings cannot make anything of (a @Variant of a type it does
    // not know) still stands in the file.
    if (!s.contains(key) && !line)
        return std::nullopt;
    if (value.typeId() == QMetaType::QString)
        stored.readings.append(value.toString().toUtf8());
    if (line) {
        stored.readings.append(*line);
        stored.whole = line;
    }
    return stored;
}

QString SettingsStore::asideKeyFor(const QString& asideKey, const QByteArray& value) const {
    for (int n = 1;; ++n) {
        const QString candidate = asideKey + (n > 1 ? QString::number(n) : QString());
        // Any value the file gives the key, in whatever form, is another's.
        const std::optional<StoredBytes> held = storedBytes(candidate);
        if (!held || (held->keptByWrites && held->readings.value(0) == value))
            return candidate;
    }
}

SettingsStore::Reading SettingsStore::readOrKeepAside(
    const QString& key, const QString& asideKey,
    const std::function<std::optional<QByteArray>(const QByteArray&)>& read, KeptAside kept,
    RefusedAside refused) {
    Reading reading;
    const std::optional<StoredBytes> stored = storedBytes(key);
    // An empty value holds nothing to lose.
    if (!stored || stored->holdsNothing())
        return reading;
    for (const QByteArray& candidate : stored->readings) {
        reading.value = read(candidate);
        if (reading.value)
            break;
    }
    reading.unreadable = !reading.value;
    if (reading.value && stored->keptByWrites)
        return reading;
    m_asides.removeIf([&key](const Aside& aside) { return aside.key == key; });
    m_asides.append(
        Aside{key, asideKey, stored->whole, reading.value, std::move(kept), std::move(refused)});
    return reading;
}

const SettingsStore::Aside* SettingsStore::standingAside(const QString& key) const {
    for (const Aside& aside : m_asides) {
        if (aside.key != key)
            continue;
        // Another running copy that wrote the file since kept it aside itself.
        const std::optional<StoredBytes> stored = storedBytes(key);
        return stored && stored->whole == aside.whole ? &aside : nullptr;
    }
    return nullptr;
}

std::optional<QString> SettingsStore::update(
    const QString& key,
    const std::function<std::optional<QByteArray>(const std::optional<QByteArray>& now)>& change) {
    const StoreLock lock(*this);
    if (lock.refused())
        return lock.refused();
    // A value still to be kept aside stands for what was read from it.
    const Aside* aside = standingAside(key);
    const std::optional<QByteArray> now = aside ? aside->replacement : data(key);
    const std::optional<QByteArray> value = change(now);
    if (!value || value == now)
        return m_pending.isEmpty() ? std::nullopt : writeLocked({});
    return writeLocked({{key, QVariant(*value)}});
}

std::optional<QString> SettingsStore::setData(const QString& key, const QByteArray& value) {
    return setValue(key, value);
}

bool SettingsStore::boolValue(const QString& key, bool defaultValue) const {
    const QVariant value = this->value(key);
    if (!value.isValid())
        return defaultValue;
    // The INI backend hands back strings; anything but a clear yes or no reads as the default.
    const QString text = value.toString().trimmed().toLower();
    if (text == u"true" || text == u"1")
        return true;
    if (text == u"false" || text == u"0")
        return false;
    return defaultValue;
}

double SettingsStore::doubleValue(const QString& key, double defaultValue) const {
    const QVariant value = this->value(key);
    if (!value.isValid())
        return defaultValue;
    bool ok = false;
    const double number = value.toString().toDouble(&ok);
    return ok ? number : defaultValue;
}

double SettingsStore::editorFontSize() const {
    constexpr double defaultSize = 13.0;
    const double size = doubleValue(settingskeys::editorFontSize, defaultSize);
    // Written so that nan fails it too.
    return size >= 6 && size <= 96 ? size : defaultSize;
}

QString SettingsStore::stringValue(const QString& key) const {
    return value(key).toString();
}

std::optional<QString> SettingsStore::setValue(const QString& key, const QVariant& value) {
    return write({{key, value}});
}

bool SettingsStore::isDue(const QString& key, const std::optional<QVariant>& value) const {
    const QSettings s = settings();
    // After a failed write QSettings still holds the value in memory: equal
    // to it is not yet stored.
    const bool stored = value ? s.value(key) == *value : !s.contains(key);
    return !stored || m_unsavedKeys.contains(key);
}

std::optional<QString> SettingsStore::write(const Changes& changes) {
    // Nothing to store: the lock is not taken.
    if (m_pending.isEmpty() &&
        std::none_of(changes.begin(), changes.end(),
                     [this](const auto& change) { return isDue(change.first, change.second); }))
        return std::nullopt;
    const StoreLock lock(*this);
    if (lock.refused()) {
        // Kept, and stored with the next write or at quit; reads see it meanwhile.
        for (const auto& change : changes) {
            m_pending.removeIf([&change](const auto& held) { return held.first == change.first; });
            m_pending.append(change);
            emit valueChanged(change.first);
        }
        return lock.refused();
    }
    return writeLocked(changes);
}

std::optional<QString> SettingsStore::storePending() {
    return m_pending.isEmpty() ? std::nullopt : write({});
}

std::optional<QString> SettingsStore::writeLocked(const Changes& ownChanges) {
    // What waited for the lock goes first: this write's own values win.
    Changes changes;
    for (const auto& held : std::as_const(m_pending)) {
        if (std::none_of(ownChanges.begin(), ownChanges.end(),
                         [&held](const auto& change) { return change.first == held.first; }))
            changes.append(held);
    }
    changes += ownChanges;
    const std::optional<QString> error = writeWithAsides(changes);
    if (!error)
        m_pending.clear();
    return error;
}

std::optional<QString> SettingsStore::writeWithAsides(const Changes& changes) {
    // A write that changes nothing writes nothing, not even what is to be
    // kept aside: nothing is stored over it.
    if (m_asides.isEmpty() ||
        std::none_of(changes.begin(), changes.end(),
                     [this](const auto& change) { return isDue(change.first, change.second); }))
        return writeChanges(changes);
    // Every write rewrites the whole file: the values still to be kept aside
    // go aside in it, as bytes, which come back the same, and their keys take
    // the app's form of what was read (or nothing, when it could not be),
    // unless this write stores a value of its own there.
    QList<std::pair<const Aside*, QString>> keeping;
    Changes all;
    for (const Aside& aside : std::as_const(m_asides)) {
        if (!aside.whole)
            return aside.refused(aside.replacement.has_value(),
                                 QStringLiteral("its line was not found in “%1”").arg(fileName()));
        if (!standingAside(aside.key))
            continue;
        const QString kept = asideKeyFor(aside.asideKey, *aside.whole);
        keeping.append({&aside, kept});
        all.append({kept, QVariant(*aside.whole)});
        const bool stored =
            std::any_of(changes.begin(), changes.end(),
                        [&aside](const auto& change) { return change.first == aside.key; });
        if (!stored)
            all.append({aside.key, aside.replacement ? std::optional<QVariant>(*aside.replacement)
                                                     : std::nullopt});
    }
    all += changes;
    const auto refused = [&keeping](const QString& reason) -> QString {
        if (keeping.isEmpty())
            return reason;
        const Aside& aside = *keeping.first().first;
        return aside.refused(aside.replacement.has_value(), reason);
    };
    if (const std::optional<QString> error = writeChanges(all))
        return refused(*error);
    for (const auto& [aside, kept] : keeping) {
        // Read back: only a copy the file holds whole is kept.
        if (data(kept) != *aside->whole)
            return refused(QStringLiteral("The settings file “%1” could not be written in full.")
                               .arg(QFileInfo(fileName()).fileName()));
    }
    // Told once the list is clear: what they do may write again.
    QList<std::function<void()>> told;
    for (const auto& [aside, kept] : keeping) {
        if (aside->kept)
            told.append([tell = aside->kept, kept = kept,
                         wasRead = aside->replacement.has_value()] { tell(kept, wasRead); });
    }
    m_asides.clear();
    for (const auto& tell : told)
        tell();
    return std::nullopt;
}

std::optional<QString> SettingsStore::writeChanges(const Changes& changes) {
    QSettings s = settings();
    Changes due;
    for (const auto& [key, value] : changes) {
        if (isDue(key, value))
            due.append({key, value});
    }
    if (due.isEmpty())
        return std::nullopt;
    for (const auto& change : due)
        m_unsavedKeys.insert(change.first);
    const QString file = s.fileName();
    const QString shown = QFileInfo(file).fileName();
    QString error;
    if (!fileops::makeFolders(QFileInfo(file).path(), &error))
        return error;
    // A folder or a pipe in the file's place cannot be written either.
    const QByteArray path = QFile::encodeName(file);
    struct stat info {};
    const bool existed = ::stat(path.constData(), &info) == 0;
    if (existed && !S_ISREG(info.st_mode)) {
        fileops::readRegularFile(file, &error, settingsFileSizeLimit);
        return error;
    }
    // QSettings would fail on it and say no more than that.
    if (existed && fileops::unwritableFile(file, true))
        return QStringLiteral("The settings file “%1” is not writable.").arg(shown);
    // A link's target is what QSettings writes.
    const QString real = existed ? QFileInfo(file).canonicalFilePath() : QString();
    // Room for the whole new file first: QSettings would otherwise replace
    // the file with as much of it as fitted. Escaping can make a byte four.
    qint64 needed = (existed ? qint64(info.st_size) : 0) + 64;
    for (const auto& [key, value] : due)
        needed += key.toUtf8().size() + (value ? 4 * storedSize(*value) : 0);
    if (!fileops::hasRoomBeside(real.isEmpty() ? file : real, needed, &error))
        return error;
    // What the file held before, to put back should the write damage it:
    // QSettings puts a new file in its place, so a second name for the old
    // one keeps it whole without copying it; where the file system has no
    // such names, its text is kept.
    QString previousName;
    std::optional<QByteArray> previousText;
    if (existed) {
        previousName = fileops::temporarySibling(real);
        if (::link(QFile::encodeName(real).constData(),
                   QFile::encodeName(previousName).constData()) != 0) {
            previousName.clear();
            previousText = fileops::readRegularFile(file, &error, settingsFileSizeLimit);
            if (!previousText)
                return error;
        }
    }

    QList<std::pair<QString, std::optional<QByteArray>>> written;
    for (const auto& [key, value] : due) {
        if (value) {
            s.setValue(key, *value);
            written.append({key, storedForm(*value)});
        } else {
            s.remove(key);
            written.append({key, std::nullopt});
        }
    }
    s.sync();
    QByteArray text;
    std::shared_ptr<const inifile::Index> lines;
    // A FormatError only says the old file held lines QSettings could not
    // read; it writes the file all the same.
    if (s.status() == QSettings::AccessError ||
        !fileHoldsWhatWasWritten(s, written, &text, &lines)) {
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
        m_text.reset();
        m_textHeld.clear(); // QSettings holds what it failed to write
        if (!restoreError.isEmpty())
            return restoreError;
        return QStringLiteral("The settings file “%1” could not be written in full.").arg(shown);
    }
    if (!previousName.isEmpty())
        ::unlink(QFile::encodeName(previousName).constData());
    if (existed)
        keepTimesApart(path, info.st_mtim);
    const std::optional<QByteArray> stamp = stampOf(file);
    m_textHeld = stamp.value_or(QByteArray());
    rememberText(stamp, text, std::move(lines));
    for (const auto& change : due) {
        m_unsavedKeys.remove(change.first);
        emit valueChanged(change.first);
    }
    return std::nullopt;
}

std::shared_ptr<const SettingsStore::Text> SettingsStore::fileText() const {
    const QString file = fileName();
    const std::optional<QByteArray> stamp = stampOf(file);
    if (!stamp)
        return nullptr;
    if (m_text && m_text->stamp == *stamp)
        return m_text;
    const std::optional<QByteArray> text =
        fileops::readRegularFile(file, nullptr, settingsFileSizeLimit);
    if (!text)
        return nullptr;
    auto read = std::make_shared<Text>(Text{*stamp, *text, nullptr});
    read->lines = std::make_shared<const inifile::Index>(read->text);
    // Kept only when the file did not change while it was read.
    if (stampOf(file) == stamp)
        m_text = read;
    return read;
}

void SettingsStore::rememberText(const std::optional<QByteArray>& stamp, const QByteArray& text,
                                 std::shared_ptr<const inifile::Index> lines) const {
    if (stamp)
        m_text = std::make_shared<const Text>(Text{*stamp, text, std::move(lines)});
    else
        m_text.reset();
}

bool SettingsStore::contains(const QString& key) const {
    if (const std::optional<QVariant>* waiting = pending(key))
        return waiting->has_value();
    return settings().contains(key);
}

QString SettingsStore::fileName() const {
    return settings().fileName();
}

QString SettingsStore::lockFileName() const {
    // QSettings locks "<file>.lock" only while it writes; this lock spans a
    // store's read of the file too, so that it can apply its own change to
    // what another copy stored.
    return fileName() + QStringLiteral(".store-lock");
}

SettingsStore::StoreLock::StoreLock(SettingsStore& store)
    : m_store(store) {
    // A write made while this copy holds the lock (from a slot that a write
    // signals) goes on under it: a second take would wait for itself.
    if (store.m_holdsLock)
        return;
    m_lock.emplace(store.lockFileName());
    m_refused = store.takeLock(*m_lock);
    store.m_holdsLock = !m_refused;
    if (!m_refused)
        store.readUnderLock();
}

void SettingsStore::readUnderLock() {
    // QSettings takes the file's size and time after it reads its text: a
    // read made outside the lock while another copy replaced the file can
    // leave the older text under the newer file's size and time, which
    // QSettings then takes for the file itself, and a store would apply its
    // change to the older text and write it over the other copy's values.
    // A file other than the one whose text QSettings is known to hold gets a
    // later time first, which no text QSettings holds was read under. One
    // this copy may not write is left as it is: no store writes over it.
    const QString file = fileName();
    const QByteArray path = QFile::encodeName(file);
    struct stat info {};
    if (::stat(path.constData(), &info) == 0 && stampOf(info) != m_textHeld &&
        ::access(path.constData(), W_OK) == 0)
        keepTimesApart(path, info.st_mtim);
    settings().sync();
    m_textHeld = stampOf(file).value_or(QByteArray());
}

SettingsStore::StoreLock::~StoreLock() {
    if (m_lock && !m_refused)
        m_store.m_holdsLock = false;
}

std::optional<QString> SettingsStore::takeLock(QLockFile& lock) {
    const QString path = lockFileName();
    QString error;
    if (!fileops::makeFolders(QFileInfo(path).path(), &error))
        return error;
    lock.setStaleLockTime(0); // a lock is left when its holder is gone, not when it is old
    std::optional<struct timespec> leftSince;
    QByteArray waitedFor;   // the holding being waited out
    qint64 holderTime = -1; // the processor time its holder has used
    QElapsedTimer idle;
    QElapsedTimer stopped;
    const QString shown = QFileInfo(fileName()).fileName();
    const auto notLocked = [&](const QString& why) {
        return QStringLiteral("The settings file “%1” could not be locked: %2.").arg(shown, why);
    };
    while (!lockfiles::tryTake(lock, path, &leftSince)) {
        const lockfiles::Holder holder = lockfiles::holderOf(path);
        if (holder.kind == lockfiles::Holder::Kind::notAFile)
            return notLocked(QStringLiteral("“%1” is in the way").arg(QFileInfo(path).fileName()));
        if (lock.error() != QLockFile::LockFailedError) {
            // QLockFile keeps the system's reason to itself: a folder that
            // cannot be written, or no room for the lock's few bytes.
            const QByteArray folder = QFile::encodeName(QFileInfo(path).path());
            const int code =
                ::access(folder.constData(), W_OK) != 0 ? errno : fileops::roomBeside(path, 4096);
            return notLocked(code != 0 ? fileops::systemReason(code)
                             : lock.error() == QLockFile::PermissionError
                                 ? QStringLiteral("Permission denied")
                                 : QStringLiteral("Unknown error"));
        }
        const QByteArray holding = holder.identity + ' ' + QByteArray::number(holder.pid);
        const qint64 time = lockfiles::processorTime(holder.pid);
        if (holding != waitedFor || time != holderTime)
            idle.start();
        waitedFor = holding;
        holderTime = time;
        if (holder.kind != lockfiles::Holder::Kind::process ||
            holder.state != lockfiles::ProcessState::stopped)
            stopped.invalidate();
        else if (!stopped.isValid())
            stopped.start();
        if ((stopped.isValid() && stopped.elapsed() >= stoppedHolderMs) ||
            idle.elapsed() >= idleHolderMs)
            return QStringLiteral("Another running copy of Quillmere holds the settings file "
                                  "“%1”. The change is kept, and stored with the next change or "
                                  "when Quillmere quits.")
                .arg(shown);
        QThread::msleep(lockRetryMs);
    }
    removeLeftovers(leftSince);
    return std::nullopt;
}

void SettingsStore::removeLeftovers(const std::optional<struct timespec>& cutShortSince) const {
    // A store that was cut short (killed, or the machine lost power) leaves
    // its files beside the settings file, and, when that is a link, beside
    // the file it leads to: the room it reserved and the second name it kept
    // of the old file, under names with an id only this app writes, and the
    // new file QSettings was about to rename into place. This copy holds the
    // lock, so no store is under way: what is there is left. Of QSettings'
    // names, only files made since the store that was cut short took the lock
    // are its: a user's "Quillmere.conf.backup" is older, or no store was cut.
    const QString file = fileName();
    const QString real = QFileInfo(file).canonicalFilePath();
    QStringList folders{QFileInfo(file).path()};
    if (!real.isEmpty() && QFileInfo(real).path() != folders.first())
        folders.append(QFileInfo(real).path());
    const QString realName = QFileInfo(real.isEmpty() ? file : real).fileName();
    for (const QString& folder : std::as_const(folders)) {
        const QDir listed(folder);
        for (const QString& name :
             listed.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks)) {
            const bool ours = fileops::isTemporarySibling(name);
            if (!ours && !(cutShortSince && isSaveFileSibling(name, realName)))
                continue;
            const QByteArray path = QFile::encodeName(listed.filePath(name));
            struct stat info {};
            if (::lstat(path.constData(), &info) != 0 || !S_ISREG(info.st_mode) ||
                (!ours && !isAtOrAfter(info.st_ctim, *cutShortSince)))
                continue;
            ::unlink(path.constData());
        }
    }
}

void SettingsStore::remove(const QString& key) {
    if (contains(key))
        write({{key, std::nullopt}});
}
