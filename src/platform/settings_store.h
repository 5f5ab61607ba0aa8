#pragma once

#include <QByteArray>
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
