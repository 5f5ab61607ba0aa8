#pragma once

#include "platform/ini_value_text.h"
#include "platform/lock_files.h"
#include "platform/settings_file.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariant>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

// The user's settings: QSettings in its native format under the organisation
// "Quillmere". Keys and value forms stay stable across versions, since the
// store outlives any one build; JSON values are stored as bytes.
namespace settingskeys {
inline const QString savedProjects = QStringLiteral("savedProjects");
// A "savedProjects" value that could not be read at all is moved here (then to
// "unreadableSavedProjects2", ...) before a new list takes its place.
inline const QString unreadableSavedProjects = QStringLiteral("unreadableSavedProjects");
inline const QString skillLibraryState = QStringLiteral("skillLibraryState");
// A "skillLibraryState" value that could not be read is kept here likewise.
inline const QString unreadableSkillLibraryState = QStringLiteral("unreadableSkillLibraryState");
inline const QString hasCompletedOnboarding = QStringLiteral("hasCompletedOnboarding");
inline const QString editorFontSize = QStringLiteral("editorFontSize");
inline const QString showLineNumbers = QStringLiteral("showLineNumbers");
inline const QString useMonospacedFont = QStringLiteral("useMonospacedFont");
inline const QString automaticallyChecksForUpdates =
    QStringLiteral("automaticallyChecksForUpdates");
inline const QString updateFeedURL = QStringLiteral("updateFeedURL");
} // namespace settingskeys

class SettingsStore : public QObject {
    Q_OBJECT
public:
    static SettingsStore& instance();

    std::optional<QByteArray> data(const QString& key) const;

    // A value the app stores as bytes (JSON), in whatever form the settings
    // file holds it: written by the app, by hand or by another tool.
    struct StoredBytes {
        // The ways to read it, the likeliest first: the bytes themselves when
        // the file holds bytes; else the text QSettings reads from the line,
        // then the line's text as it stands (plain JSON, which QSettings
        // splits at its commas and strips of its quotes).
        QList<QByteArray> readings;
        // What is kept when it cannot be read: the bytes, or the line's text
        // as it stands. None when the file's line could not be found.
        std::optional<QByteArray> whole;
        // Any write to the settings file rewrites every value in QSettings'
        // own form: bytes come back the same, anything else does not.
        bool keptByWrites = false;
        // An empty value, or the empty text in quotes: nothing to keep.
        bool holdsNothing() const;
    };
    // None when the file gives `key` no value.
    std::optional<StoredBytes> storedBytes(const QString& key) const;

    // What readOrKeepAside found under a key.
    struct Reading {
        // The value in the app's form; none when the file holds none, an
        // empty one, or one that cannot be read.
        std::optional<QByteArray> value;
        // The file held a value that could not be read.
        bool unreadable = false;
    };
    // Reads the value the app stores as bytes under `key`, in whatever form
    // the file holds it: `read` gets each reading in turn (see StoredBytes)
    // and gives the app's form of the first it can read. A value in the
    // app's form is left as it is. Any other is kept as it stood by the next
    // write of the file, whatever that write stores, since every write
    // rewrites all values in QSettings' own form: under `asideKey`, or
    // `asideKey` + "2", "3", ... when that holds another value (a key that
    // holds this very text already is used again). The same write stores the
    // value read in the app's form under `key`, or takes away one that cannot
    // be read, unless it stores a value of its own there: the file holds the
    // text once, and as long as nothing is written, as it was. `kept` is told
    // where once it is kept, and whether it was read. A write that cannot
    // keep it writes nothing and fails with what `refused` makes of the reason.
    using KeptAside = std::function<void(const QString& keptAs, bool wasRead)>;
    using RefusedAside = std::function<QString(bool wasRead, const QString& reason)>;
    Reading readOrKeepAside(const QString& key, const QString& asideKey,
                            const std::function<std::optional<QByteArray>(const QByteArray&)>& read,
                            KeptAside kept, RefusedAside refused);

    // Stores what `change` makes of the value the file holds under `key` now
    // (none: no value; a value still to be kept aside counts as what was read
    // from it), and nothing when it gives none or that same value. Several running
    // copies of the app share the file: the file is read again when another
    // copy wrote it, and locked against them from that read to the write, so
    // that `change` can apply this copy's own change to theirs.
    std::optional<QString>
    update(const QString& key,
           const std::function<std::optional<QByteArray>(const std::optional<QByteArray>& now)>&
               change);

    // Writes the value and makes sure it reached the disk; on failure the
    // reason, and the settings file is left as it was where that can be done.
    // A value that could not be stored (another running copy held the file,
    // or it could not be written) is kept (reads give it) and stored with the
    // next write, or by storePending.
    std::optional<QString> setData(const QString& key, const QByteArray& value);
    // Whether a value waits to be stored: a write failed (another copy held
    // the file, or it could not be written) and reads give the value meanwhile.
    bool hasPending() const { return !m_pending.isEmpty(); }
    // Stores what waits; at quit.
    std::optional<QString> storePending();
    // A store gave up waiting for another copy's, and its wait goes on out
    // of sight: until the lock it gets is taken, by a store or by lockFreed's
    // receivers.
    bool waitsForTheLock() const;
    // Gives such a wait up to `ms` more to have the lock, which the next
    // store then takes: for a store the user asked for as the window closes,
    // which holds nothing else up.
    void awaitTheLock(int ms);
    // Lets what waits go, unstored: the user quits without it.
    void discardPending();

    // How long the window's thread waits for another copy's store before it
    // refuses its own (and keeps the change): a store takes milliseconds, or
    // a second for a settings file of many megabytes.
    static constexpr int lockWaitMs = 2000;
    // While a refused store's wait goes on out of sight, how long a later
    // store waits for that wait to end: a moment, not the whole wait again,
    // which would hold the window up at each step of a slider.
    static constexpr int laterLockWaitMs = 100;

    // A stored value of the wrong form reads as the default.
    bool boolValue(const QString& key, bool defaultValue) const;
    double doubleValue(const QString& key, double defaultValue) const;
    QString stringValue(const QString& key) const;
    // The editor's font size: the stored value when it is a usable size (6 to
    // 96 points), else 13. The one reader of the key: a stored 1e308, inf or
    // nan must never reach a conversion to int.
    double editorFontSize() const;
    std::optional<QString> setValue(const QString& key, const QVariant& value);

    bool contains(const QString& key) const;
    // The settings file, for messages that send the user to it.
    QString fileName() const;
    void remove(const QString& key);

signals:
    // Emitted after a write that changed the stored value.
    void valueChanged(const QString& key);
    // The settings file another copy held when a store gave up waiting for
    // it is this copy's now, and stays so until every receiver has returned:
    // what waits is stored in that one hold, without taking the lock again.
    void lockFreed();
    // What waited to be stored (hasPending) is stored, or let go.
    void pendingStored();

private:
    SettingsStore();
    ~SettingsStore() override;

    using Changes = settingsfile::Changes;
    // Whether `value` (none: no value) is not yet what the file holds.
    bool isDue(const QString& key, const std::optional<QVariant>& value) const;
    // The value this copy sees: one waiting to be stored, or the file's.
    QVariant value(const QString& key) const;
    const std::optional<QVariant>* pending(const QString& key) const;
    // Stores `changes` under the lock.
    std::optional<QString> write(const Changes& changes);
    // With the lock held: one write of the settings file with all of
    // `changes`, what waited for the lock, and the values still to be kept aside.
    std::optional<QString> writeLocked(const Changes& changes);
    std::optional<QString> writeWithAsides(const Changes& changes);
    // One write of the settings file with all of `changes`, checked on the
    // disk and undone when it did not reach it whole.
    std::optional<QString> writeChanges(const Changes& changes);
    // Every write takes the store lock, and no store goes on without it: it
    // waits a while for another copy's store, and refuses with the reason
    // past that, or when the lock cannot be had at all. This holds it for as
    // long as it lives, or says why it could not be had.
    class StoreLock {
    public:
        explicit StoreLock(SettingsStore& store);
        ~StoreLock();
        StoreLock(const StoreLock&) = delete;
        StoreLock& operator=(const StoreLock&) = delete;
        const std::optional<QString>& refused() const { return m_refused; }

    private:
        QString busyReason() const;
        SettingsStore& m_store;
        bool m_took = false;
        std::optional<QString> m_refused;
    };
    lockfiles::Lock m_lock;
    // A wait for the lock that a store gave up on and that goes on out of
    // sight, and the lock it hands on once it has it. Shared with the waiting
    // thread, which outlives the store at exit.
    struct LateLock {
        std::mutex mutex;
        std::condition_variable handed;
        bool waiting = false;
        std::optional<lockfiles::Lock> lock;
        SettingsStore* store = nullptr; // none once the store is gone
    };
    const std::shared_ptr<LateLock> m_late = std::make_shared<LateLock>();
    // Takes what the wait out of sight got and has lockFreed's receivers
    // store what waits under it.
    void storeUnderLateLock();
    // Brings QSettings up to the file once this copy holds the lock.
    void readUnderLock();
    // The file whose text QSettings is known to hold: as this copy first
    // read it, or last read or wrote it under the lock.
    QByteArray m_textHeld;
    // Changes that could not be stored.
    Changes m_pending;

    // Where a value is kept aside: see readOrKeepAside.
    QString asideKeyFor(const QString& asideKey, const QByteArray& value) const;

    // A value found in another form than the app's, still to be kept aside.
    struct Aside {
        QString key;
        QString asideKey;
        std::optional<QByteArray> whole;       // none when its line was not found
        std::optional<QByteArray> replacement; // none: it could not be read
        KeptAside kept;
        RefusedAside refused;
    };
    // The aside of `key` while the file still holds the value it was made
    // for: a running copy that wrote the file since kept it aside itself.
    const Aside* standingAside(const QString& key) const;
    QList<Aside> m_asides;

    // The settings file's text, read from the disk once for as long as the
    // file stays as it is (a start or a store reads it at most once, however
    // many values it looks up), and where each line is in it.
    struct Text {
        QByteArray stamp; // device, inode, size and times of the file read
        QByteArray text;
        std::shared_ptr<const inifile::Index> lines; // into `text`
    };
    std::shared_ptr<const Text> fileText() const;
    // `stamp`: the file's as the text was written, none when it is gone.
    void rememberText(const std::optional<QByteArray>& stamp, const QByteArray& text,
                      std::shared_ptr<const inifile::Index> lines) const;

    // Keys whose last write failed.
    QSet<QString> m_unsavedKeys;
    mutable std::shared_ptr<const Text> m_text;
};
