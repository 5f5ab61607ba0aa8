#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// What one look at the update feed found.
struct UpdateCheckResult {
    enum class Status { upToDate, updateAvailable, failed };

    Status status = Status::failed;
    QString currentVersion;
    QString latestVersion;
    // Only an http or https address; empty otherwise.
    QUrl releaseNotes;
    QString error;

    bool operator==(const UpdateCheckResult&) const = default;
};

// Notify-only updates. The feed is a small JSON object,
// {"version": "1.2.0", "releaseNotes": "https://..."}, read from an address
// fixed when the app is built. The service compares versions and reports; it
// never downloads or runs anything.
class UpdateService : public QObject {
    Q_OBJECT
public:
    UpdateService(const QUrl& feedUrl, const QString& currentVersion, QObject* parent = nullptr);
    ~UpdateService() override;

    // The build's feed address (empty when the build has none).
    static QUrl configuredFeedUrl();
    // Reads a feed body; pure, for the checks and the tests.
    static UpdateCheckResult evaluateFeed(const QByteArray& body, const QString& currentVersion);

    QUrl feedUrl() const { return m_feedUrl; }

    // At launch: when automatic checks are on, checks now and then once a day.
    void startUpdater();
    // A check the user asked for: the result is always reported.
    void checkForUpdates();
    bool isChecking() const { return m_reply != nullptr; }

    // Persisted in the settings store; on unless turned off. The setting
    // holds at once; why it could not be stored (it waits then), or nothing.
    bool automaticallyChecksForUpdates() const;
    std::optional<QString> setAutomaticallyChecksForUpdates(bool enabled);

    // Forgets a feed address an earlier run may have stored; returns it.
    std::optional<QString> clearStoredFeedUrl();

signals:
    // `userInitiated` is false for the automatic checks, whose callers show
    // only news of a newer version.
    void checkFinished(const UpdateCheckResult& result, bool userInitiated);

private:
    void startCheck(bool userInitiated);
    void finishCheck();
    void updateSchedule();

    QUrl m_feedUrl;
    QString m_currentVersion;
    QNetworkAccessManager* m_network = nullptr;
    QNetworkReply* m_reply = nullptr;
    QTimer* m_dailyTimer = nullptr;
    bool m_started = false;
    bool m_tooLarge = false;
    bool m_userWaiting = false;
};
