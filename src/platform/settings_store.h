#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariant>

#include <optional>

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

    // Stores `value` under `key`, or under `key` + "2", "3", ... when that is
    // taken by another value: a value kept earlier stays. A key that holds
    // this very value already is used again. `keptAs` receives the key; on
    // failure the reason. An empty value is never kept, nor one whose line
    // in the file was not found (none).
    std::optional<QString> keepAside(const QString& key, const std::optional<QByteArray>& value,
                                     QString* keptAs);
    // Writes the value and makes sure it reached the disk; on failure the
    // reason, and the settings file is left as it was where that can be done.
    std::optional<QString> setData(const QString& key, const QByteArray& value);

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

private:
    SettingsStore() = default;

    // Keys whose last write failed.
    QSet<QString> m_unsavedKeys;
};
