#pragma once

#include "app/settings_view.h"
#include "platform/network/update_service.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

class QWidget;

// Lives as long as the application: owns the update service (none when the
// build has no feed address) and the one settings window, and answers the
// application-wide commands (About, Check for Updates..., Settings...).
class AppDelegate : public QObject {
    Q_OBJECT
public:
    explicit AppDelegate(const QUrl& feedUrl = UpdateService::configuredFeedUrl(),
                         QObject* parent = nullptr);
    ~AppDelegate() override;

    // The update service, started at once; null without a feed address.
    UpdateService* updaterController() const { return m_updater; }

    // Once the event loop runs: forget a feed address an earlier run stored.
    void applicationDidFinishLaunching();

    // The user's check; the answer opens in a small window of its own.
    void checkForUpdates(QWidget* parent = nullptr);
    void showSettings();
    void showAbout(QWidget* parent);
    SettingsView* settingsWindow() const { return m_settings; }

private:
    void presentResult(const UpdateCheckResult& result, bool userInitiated);

    UpdateService* m_updater = nullptr;
    QPointer<SettingsView> m_settings;
    QPointer<QWidget> m_resultParent;
};
