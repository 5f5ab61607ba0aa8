/*
 * Checks a small JSON feed for a newer version and reports each outcome through checkFinished.
 * startUpdater marks the service as started and arms a day-long timer while the stored setting is
 * on. The timer and checkForUpdates both go through startCheck, which keeps at most one reply in
 * m_reply, caps its size and hands it to finishCheck. finishCheck passes the body to evaluateFeed,
 * which parses the feed and compares versions. m_userWaiting records whether any caller asked by
 * hand while a request was out, so a manual check that joins an automatic one is still reported as
 * user-initiated.
 */
#include "platform/network/update_service.h"

#include "platform/settings_store.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QVersionNumber>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

namespace {

// A feed is a few hundred bytes; anything much larger is not one.
constexpr qint64 maxFeedSize = 64 * 1024;
// Passed to setTransferTimeout: a transfer that moves no data for 15 seconds ends with an error.
constexpr int transferTimeoutMs = 15000;
// 86,400,000 ms, which still fits in the int that QTimer::setInterval takes.
constexpr int dayMs = 24 * 60 * 60 * 1000;

// Only text that is wholly a version passes: "1.2.0" does, but "1.2.0-beta" stops parsing at index
// 5 of 10 and gives nothing.
std::optional<QVersionNumber> parseVersion(const QString& text) {
    qsizetype suffix = 0;
    const QVersionNumber version = QVersionNumber::fromString(text.trimmed(), &suffix);
    if (version.isNull() || suffix != text.trimmed().size())
        return std::nullopt;
    return version;
}

UpdateCheckResult failure(const QString& currentVersion, const QString& error) {
    UpdateCheckResult result;
    result.status = UpdateCheckResult::Status::failed;
    result.currentVersion = currentVersion;
    result.error = error;
    return result;
}

bool isWebAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == u"https" || scheme == u"http");
}

} // namespace

UpdateService::UpdateService(const QUrl& feedUrl, const QString& currentVersion, QObject* parent)
    : QObject(parent)
    , m_feedUrl(feedUrl)
    , m_currentVersion(currentVersion) {}

// Disconnecting first keeps the finished signal of the abort from reaching finishCheck, so no
// result is emitted while the service is being destroyed.
UpdateService::~UpdateService() {
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

// With no address built in, the URL is empty, and every check then fails with "No update feed is
// configured."
QUrl UpdateService::configuredFeedUrl() {
#ifdef QUILLMERE_UPDATE_FEED_URL
    return QUrl(QStringLiteral(QUILLMERE_UPDATE_FEED_URL));
#else
    return QUrl();
#endif
}

// The checks run in order, and the first failure is returned with the current version filled in. A
// release-notes value that is missing or not an http(s) address is left empty instead of failing.
UpdateCheckResult UpdateService::evaluateFeed(const QByteArray& body,
                                              const QString& currentVersion) {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return failure(currentVersion, QStringLiteral("The update feed is not a JSON object."));
    const QJsonObject object = document.object();
    const QJsonValue versionValue = object.value(QStringLiteral("version"));
    if (!versionValue.isString())
        return failure(currentVersion, QStringLiteral("The update feed names no version."));
    const auto latest = parseVersion(versionValue.toString());
    if (!latest)
        return failure(currentVersion,
                       QStringLiteral("The update feed's version is not a version number."));
    const auto current = parseVersion(currentVersion);
    if (!current)
        return failure(currentVersion, QStringLiteral("This build has no version number."));

    UpdateCheckResult result;
    result.currentVersion = currentVersion;
    result.latestVersion = latest->toString();
    const QUrl notes(object.value(QStringLiteral("releaseNotes")).toString(), QUrl::StrictMode);
    if (isWebAddress(notes))
        result.releaseNotes = notes;
    // Compared segment by segment: a feed version of 1.10.0 against a build of 1.9.2 gives 10 > 9
    // and so updateAvailable. An equal or older feed version reads as upToDate.
    result.status = QVersionNumber::compare(*latest, *current) > 0
                        ? UpdateCheckResult::Status::updateAvailable
                        : UpdateCheckResult::Status::upToDate;
    return result;
}

// m_started must be set first, because updateSchedule does nothing until it is.
void UpdateService::startUpdater() {
    m_started = true;
    updateSchedule();
    if (automaticallyChecksForUpdates())
        startCheck(false);
}

void UpdateService::checkForUpdates() {
    startCheck(true);
}

bool UpdateService::automaticallyChecksForUpdates() const {
    return SettingsStore::instance().boolValue(settingskeys::automaticallyChecksForUpdates, true);
}

std::optional<QString> UpdateService::setAutomaticallyChecksForUpdates(bool enabled) {
    std::optional<QString> refused =
        SettingsStore::instance().setValue(settingskeys::automaticallyChecksForUpdates, enabled);
    // A refused value waits and reads as set: the schedule follows it all the same.
    updateSchedule();
    return refused;
}

// Nothing when no address is stored; otherwise the removed value, even if it is empty text.
std::optional<QString> UpdateService::clearStoredFeedUrl() {
    SettingsStore& store = SettingsStore::instance();
    if (!store.contains(settingskeys::updateFeedURL))
        return std::nullopt;
    const QString previous = store.stringValue(settingskeys::updateFeedURL);
    store.remove(settingskeys::updateFeedURL);
    return previous;
}

// The timer is made once. Calling start on a running timer begins a fresh day count.
void UpdateService::updateSchedule() {
    if (!m_started)
        return;
    if (!m_dailyTimer) {
        m_dailyTimer = new QTimer(this);
        m_dailyTimer->setInterval(dayMs);
        connect(m_dailyTimer, &QTimer::timeout, this, [this] { startCheck(false); });
    }
    if (automaticallyChecksForUpdates())
        m_dailyTimer->start();
    else
        m_dailyTimer->stop();
}

// The flag is set before the in-flight test, so an answer already on its way is reported as the
// user's.
void UpdateService::startCheck(bool userInitiated) {
    if (userInitiated)
        m_userWaiting = true;
    if (m_reply)
        return; // one request at a time; its answer goes to whoever waits
    // With no usable feed, the failure is emitted before this call returns.
    if (!isWebAddress(m_feedUrl)) {
        const UpdateCheckResult result =
            failure(m_currentVersion, QStringLiteral("No update feed is configured."));
        const bool user = m_userWaiting;
        m_userWaiting = false;
        emit checkFinished(result, user);
        return;
    }
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    QNetworkRequest request(m_feedUrl);
    request.setTransferTimeout(transferTimeoutMs);
    // Redirects are followed, except from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QStringLiteral("Quillmere/%1").arg(m_currentVersion));
    m_tooLarge = false;
    m_reply = m_network->get(request);
    // m_tooLarge is set before the abort, so finishCheck reports the size and not the cancelled
    // transfer.
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
        if (received > maxFeedSize && m_reply) {
            m_tooLarge = true;
            m_reply->abort();
        }
    });
    connect(m_reply, &QNetworkReply::finished, this, &UpdateService::finishCheck);
}

// m_reply is cleared before the emit, so a slot that starts a new check gets a fresh request. The
// reply is deleted later because this runs from its own signal.
void UpdateService::finishCheck() {
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    if (!reply)
        return;
    reply->deleteLater();
    UpdateCheckResult result;
    if (m_tooLarge) {
        result = failure(m_currentVersion, QStringLiteral("The update feed is too large."));
    } else if (reply->error() != QNetworkReply::NoError) {
        result = failure(m_currentVersion, reply->errorString());
    } else {
        // Reading one byte past the limit shows an oversized body: 65,537 bytes fails, while
        // 65,536 is parsed.
        const QByteArray body = reply->read(maxFeedSize + 1);
        result = body.size() > maxFeedSize
                     ? failure(m_currentVersion, QStringLiteral("The update feed is too large."))
                     : evaluateFeed(body, m_currentVersion);
    }
    // The flag is cleared before emitting, so a check started from a slot begins unmarked.
    const bool user = m_userWaiting;
    m_userWaiting = false;
    emit checkFinished(result, user);
}
