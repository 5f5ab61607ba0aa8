#include "platform/settings_store.h"

#include "platform/file_errors.h"
#include "platform/file_names.h"
#include "platform/file_reads.h"
#include "platform/file_tree.h"
#include "platform/settings_file.h"
#include "platform/settings_paths.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace {

QSettings settings() {
    return settingspaths::open();
}

} // namespace

SettingsStore::SettingsStore() {
    m_late->store = this;
    // What waits is stored the moment the lock is this copy's.
    connect(this, &SettingsStore::lockFreed, this, [this] { storePending(); });
    // The app's first look at the file (nothing reads it through QSettings
    // before) reads it whole: unless another copy replaced it meanwhile,
    // QSettings then holds the text of the file as it is.
    const QString file = fileName();
    const std::optional<QByteArray> before = settingsfile::stampOf(file);
    if (before && settings().status() != QSettings::AccessError &&
        settingsfile::stampOf(file) == before)
        m_textHeld = *before;
}

SettingsStore::~SettingsStore() {
    const std::lock_guard<std::mutex> guard(m_late->mutex);
    m_late->store = nullptr;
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
    const std::optional<QString> error = lock.refused() ? lock.refused() : writeLocked(changes);
    if (error) {
        // Kept, and stored with the next write or at quit; reads see it meanwhile.
        for (const auto& change : changes) {
            m_pending.removeIf([&change](const auto& held) { return held.first == change.first; });
            m_pending.append(change);
            emit valueChanged(change.first);
        }
    }
    return error;
}

std::optional<QString> SettingsStore::storePending() {
    return m_pending.isEmpty() ? std::nullopt : write({});
}

bool SettingsStore::waitsForTheLock() const {
    const std::lock_guard<std::mutex> guard(m_late->mutex);
    return m_late->waiting;
}

void SettingsStore::awaitTheLock(int ms) {
    std::unique_lock<std::mutex> guard(m_late->mutex);
    if (m_late->waiting)
        m_late->handed.wait_for(guard, std::chrono::milliseconds(ms),
                                [this] { return m_late->lock.has_value(); });
}

void SettingsStore::discardPending() {
    if (m_pending.isEmpty())
        return;
    m_pending.clear();
    emit pendingStored();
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
    if (!error && !m_pending.isEmpty()) {
        m_pending.clear();
        emit pendingStored();
    }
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
    settingsfile::Written written;
    if (const std::optional<QString> error = settingsfile::write(s, due, m_lock, &written)) {
        m_text.reset();
        m_textHeld.clear(); // QSettings may hold what it failed to write
        return error;
    }
    m_textHeld = written.stamp.value_or(QByteArray());
    rememberText(written.stamp, written.text, std::move(written.lines));
    for (const auto& change : due) {
        m_unsavedKeys.remove(change.first);
        emit valueChanged(change.first);
    }
    return std::nullopt;
}

std::shared_ptr<const SettingsStore::Text> SettingsStore::fileText() const {
    const QString file = fileName();
    const std::optional<QByteArray> stamp = settingsfile::stampOf(file);
    if (!stamp)
        return nullptr;
    if (m_text && m_text->stamp == *stamp)
        return m_text;
    const std::optional<QByteArray> text =
        fileops::readRegularFile(file, nullptr, settingsfile::sizeLimit);
    if (!text)
        return nullptr;
    auto read = std::make_shared<Text>(Text{*stamp, *text, nullptr});
    read->lines = std::make_shared<const inifile::Index>(read->text);
    // Kept only when the file did not change while it was read.
    if (settingsfile::stampOf(file) == stamp)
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

SettingsStore::StoreLock::StoreLock(SettingsStore& store)
    : m_store(store) {
    // A write made while this copy holds the lock (from a slot that a write
    // signals) goes on under it: a second take would wait for itself.
    if (store.m_lock.isHeld())
        return;
    const QString path = settingspaths::storeLock();
    QString error;
    if (!fileops::makeFolders(QFileInfo(path).path(), &error)) {
        m_refused = error;
        return;
    }
    LateLock& late = *store.m_late;
    std::unique_lock<std::mutex> guard(late.mutex);
    if (late.waiting) {
        // The wait that goes on out of sight holds this copy's place among
        // those waiting for the lock: a later store waits for it a moment,
        // and never beside it, which would only compete with it.
        late.handed.wait_for(guard, std::chrono::milliseconds(laterLockWaitMs),
                             [&late] { return late.lock.has_value(); });
        if (!late.lock) {
            m_refused = busyReason();
            return;
        }
        store.m_lock = std::move(*late.lock);
        late.lock.reset();
        late.waiting = false;
    } else {
        // Waiting from now on: a wait given up on may end before this take
        // returns.
        late.waiting = true;
        guard.unlock();
        lockfiles::Attempt attempt = lockfiles::take(
            path, lockfiles::Mode::exclusive, lockWaitMs,
            [late = store.m_late](lockfiles::Attempt over) {
                const std::lock_guard<std::mutex> handing(late->mutex);
                // One that cannot be had after all: the next store takes it
                // afresh, and says why.
                if (!over.lock.isHeld()) {
                    late->waiting = false;
                    return;
                }
                late->lock = std::move(over.lock);
                late->handed.notify_all();
                if (late->store)
                    QMetaObject::invokeMethod(late->store, &SettingsStore::storeUnderLateLock,
                                              Qt::QueuedConnection);
            });
        guard.lock();
        if (attempt.busy) {
            m_refused = busyReason();
            return;
        }
        late.waiting = false;
        guard.unlock();
        if (!attempt.lock.isHeld()) {
            const QString lock = QFileInfo(path).fileName();
            m_refused = QStringLiteral("The settings file “%1” could not be stored: %2.")
                            .arg(QFileInfo(store.fileName()).fileName(),
                                 attempt.inTheWay ? QStringLiteral("“%1” is in the way").arg(lock)
                                                  : QStringLiteral("its lock “%1” cannot be %2: %3")
                                                        .arg(lock,
                                                             fileops::existsNoFollow(path)
                                                                 ? QStringLiteral("opened")
                                                                 : QStringLiteral("made"),
                                                             fileops::systemReason(attempt.error)));
            return;
        }
        store.m_lock = std::move(attempt.lock);
    }
    m_took = true;
    settingsfile::clearAwayCutShortWrite(store.fileName(), store.m_lock);
    store.readUnderLock();
}

QString SettingsStore::StoreLock::busyReason() const {
    return QStringLiteral("Another running copy of Quillmere holds the settings file “%1”. The "
                          "change is kept, and stored as soon as that copy lets go of the file, "
                          "or when Quillmere quits.")
        .arg(QFileInfo(m_store.fileName()).fileName());
}

SettingsStore::StoreLock::~StoreLock() {
    if (m_took)
        m_store.m_lock.release();
}

void SettingsStore::storeUnderLateLock() {
    {
        const std::lock_guard<std::mutex> guard(m_late->mutex);
        // A store took it first, and stored what waited.
        if (!m_late->lock)
            return;
    }
    const StoreLock lock(*this);
    if (!lock.refused())
        emit lockFreed();
}

void SettingsStore::readUnderLock() {
    // QSettings takes the file's size and time after it reads its text: a
    // read made outside the lock while another copy replaced the file can
    // leave the older text under the newer file's size and time, which
    // QSettings then takes for the file itself, and a store would apply its
    // change to the older text and write it over the other copy's values.
    // A file other than the one whose text QSettings is known to hold gets a
    // later time first, which no text QSettings holds was read under. A file
    // no store of this copy can write is left as it is: no store writes over it.
    const QString file = fileName();
    const QByteArray path = QFile::encodeName(file);
    const QString real = QFileInfo(file).canonicalFilePath();
    struct stat info {};
    if (::stat(path.constData(), &info) == 0 && settingsfile::stampOf(info) != m_textHeld &&
        ::access(path.constData(), W_OK) == 0 &&
        ::access(QFile::encodeName(QFileInfo(real).path()).constData(), W_OK | X_OK) == 0)
        settingsfile::keepTimesApart(path, info.st_mtim);
    settings().sync();
    m_textHeld = settingsfile::stampOf(file).value_or(QByteArray());
}

void SettingsStore::remove(const QString& key) {
    if (contains(key))
        write({{key, std::nullopt}});
}
