#include "platform/settings_store.h"

#include "platform/file_reads.h"
#include "platform/file_tree.h"
#include "platform/file_writes.h"
#include "platform/ini_value_text.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSettings>

#include <fcntl.h>
#include <sys/stat.h>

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

QMap<QString, QByteArray> storedValues(const QSettings& s) {
    QMap<QString, QByteArray> values;
    for (const QString& key : s.allKeys())
        values.insert(key, storedForm(s.value(key)));
    return values;
}

// Whether the settings file on disk holds what `s` has just written. QSettings
// keeps what it wrote in memory and reports success even when the last
// buffered bytes never reached the file (a full disk, a size limit): the file
// is read again, from the disk, and compared.
bool fileHoldsWhatWasWritten(QSettings& s) {
    const QMap<QString, QByteArray> written = storedValues(s);
    const QByteArray path = QFile::encodeName(s.fileName());
    struct stat info {};
    if (::stat(path.constData(), &info) != 0)
        return false;
    if (info.st_size == 0)
        return written.isEmpty();
    // QSettings reads the file again only when its size or time changed;
    // moving the time back a second makes it read what is really there.
    timespec times[2] = {{0, UTIME_OMIT}, info.st_mtim};
    times[1].tv_sec -= 1;
    if (::utimensat(AT_FDCWD, path.constData(), times, 0) != 0)
        return false;
    s.sync();
    return storedValues(s) == written;
}

} // namespace

SettingsStore& SettingsStore::instance() {
    static SettingsStore store;
    return store;
}

std::optional<QByteArray> SettingsStore::data(const QString& key) const {
    const QVariant value = settings().value(key);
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
    if (const std::optional<QByteArray> file =
            fileops::readRegularFile(s.fileName(), nullptr, settingsFileSizeLimit))
        line = inifile::valueText(*file, key);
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

std::optional<QString> SettingsStore::keepAside(const QString& key,
                                                const std::optional<QByteArray>& whole,
                                                QString* keptAs) {
    if (!whole)
        return QStringLiteral("its line was not found in “%1”").arg(fileName());
    const QByteArray& value = *whole;
    if (value.trimmed().isEmpty())
        return QStringLiteral("There is nothing to keep.");
    for (int n = 1;; ++n) {
        const QString candidate = key + (n > 1 ? QString::number(n) : QString());
        // Any value the file gives the key, in whatever form, is another's.
        const std::optional<StoredBytes> held = storedBytes(candidate);
        if (held && !(held->keptByWrites && held->readings.value(0) == value))
            continue;
        if (!held) {
            if (const std::optional<QString> error = setData(candidate, value))
                return error;
            // Read back: only a copy the file holds whole is kept.
            if (data(candidate) != value)
                return QStringLiteral("The settings file “%1” could not be written in full.")
                    .arg(QFileInfo(fileName()).fileName());
        }
        if (keptAs)
            *keptAs = candidate;
        return std::nullopt;
    }
}

std::optional<QString> SettingsStore::setData(const QString& key, const QByteArray& value) {
    return setValue(key, value);
}

bool SettingsStore::boolValue(const QString& key, bool defaultValue) const {
    const QVariant value = settings().value(key);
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
    const QVariant value = settings().value(key);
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
    return settings().value(key).toString();
}

std::optional<QString> SettingsStore::setValue(const QString& key, const QVariant& value) {
    QSettings s = settings();
    // After a failed write QSettings still holds the value in memory: equal
    // to it is not yet stored.
    if (s.value(key) == value && !m_unsavedKeys.contains(key))
        return std::nullopt;
    m_unsavedKeys.insert(key);
    const QString file = s.fileName();
    const QString shown = QFileInfo(file).fileName();
    QString error;
    if (!fileops::makeFolders(QFileInfo(file).path(), &error))
        return error;
    // What the file held before, to put back should the write damage it. A
    // folder or a pipe in its place could not be written either.
    const std::optional<QByteArray> previous =
        fileops::readRegularFile(file, &error, settingsFileSizeLimit);
    if (!previous && QFileInfo::exists(file))
        return error;
    // Room for the whole new file first: QSettings would otherwise replace
    // the file with as much of it as fitted. Escaping can make a byte four.
    const qint64 needed = previous.value_or(QByteArray()).size() + key.toUtf8().size() +
                          4 * storedForm(value).size() + 64;
    if (!fileops::hasRoomBeside(file, needed, &error))
        return error;

    s.setValue(key, value);
    s.sync();
    // A FormatError only says the old file held lines QSettings could not
    // read; it writes the file all the same.
    if (s.status() == QSettings::AccessError || !fileHoldsWhatWasWritten(s)) {
        const std::optional<QByteArray> now =
            fileops::readRegularFile(file, nullptr, settingsFileSizeLimit);
        QString restoreError;
        if (previous && now != previous)
            fileops::writeFileAtomically(file, *previous, &restoreError);
        else if (!previous && now)
            fileops::removePath(file, nullptr);
        if (!restoreError.isEmpty())
            return restoreError;
        return QStringLiteral("The settings file “%1” could not be written in full.").arg(shown);
    }
    m_unsavedKeys.remove(key);
    emit valueChanged(key);
    return std::nullopt;
}

bool SettingsStore::contains(const QString& key) const {
    return settings().contains(key);
}

QString SettingsStore::fileName() const {
    return settings().fileName();
}

void SettingsStore::remove(const QString& key) {
    QSettings s = settings();
    if (!s.contains(key))
        return;
    s.remove(key);
    s.sync();
    emit valueChanged(key);
}
