/*
 * Checks the update service in two ways. evaluateFeed is driven directly with feed bodies and
 * version strings. Network checks fetch from a FeedServer on loopback and are read through the
 * checkFinished signal, whose first argument carries the result and whose second says whether the
 * user asked. Settings are cleared before and after each fixture test, so the stored
 * automatic-check flag and feed address never pass from one test to the next.
 */
#include "platform/network/update_service.h"

#include "platform/settings_store.h"
#include "platform_network/feed_server.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTcpServer>

namespace {

using Status = UpdateCheckResult::Status;

// Runs one user check and returns its result, or a default result if no checkFinished arrives
// within 60 seconds. A check that finishes inside checkForUpdates() has already filled the spy, so
// the wait is skipped.
UpdateCheckResult check(UpdateService& service) {
    QSignalSpy finished(&service, &UpdateService::checkFinished);
    service.checkForUpdates();
    if (finished.isEmpty() && !finished.wait(60000))
        return {};
    // checkForUpdates() is the user's check, so argument 1 must be true here; startUpdater()
    // reports false instead.
    EXPECT_TRUE(finished.first().at(1).toBool()) << "a user's check reports as the user's";
    return finished.first().at(0).value<UpdateCheckResult>();
}

class UpdateServiceTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::clearSettings(); }
    void TearDown() override { testsupport::clearSettings(); }
};

} // namespace

// Lets QVariant carry UpdateCheckResult, which the spies' value<UpdateCheckResult>() calls unpack.
Q_DECLARE_METATYPE(UpdateCheckResult)

TEST(UpdateFeed, IsReadAndComparedByVersionNumber) {
    struct Case {
        const char* body;
        const char* current;
        Status status;
        const char* latest;
        const char* notes;
    };
    // Each row gives a feed body and the running version, then the expected status, latest version
    // and release-notes address; an empty latest or notes means none.
    const Case cases[] = {
        {R"({"version": "1.2.0", "releaseNotes": "https://example.org/1.2"})", "0.1.0",
         Status::updateAvailable, "1.2.0", "https://example.org/1.2"},
        {R"({"version": "0.1.0"})", "0.1.0", Status::upToDate, "0.1.0", ""},
        {R"({"version": "0.0.9"})", "0.1.0", Status::upToDate, "0.0.9", ""},
        // Numbers, not text: 0.10 is newer than 0.9.
        {R"({"version": "0.10.0"})", "0.9.0", Status::updateAvailable, "0.10.0", ""},
        {R"({"version": "0.1.0.1"})", "0.1.0", Status::updateAvailable, "0.1.0.1", ""},
        // Only web pages are offered as release notes.
        {R"({"version": "2.0", "releaseNotes": "file:///etc/passwd"})", "0.1.0",
         Status::updateAvailable, "2.0", ""},
        {R"j({"version": "2.0", "releaseNotes": "javascript:alert(1)"})j", "0.1.0",
         Status::updateAvailable, "2.0", ""},
        {R"({"version": "1.2.0-beta"})", "0.1.0", Status::failed, "", ""},
        {R"({"version": 2})", "0.1.0", Status::failed, "", ""},
        {R"({"releaseNotes": "https://example.org"})", "0.1.0", Status::failed, "", ""},
        {R"(["1.2.0"])", "0.1.0", Status::failed, "", ""},
        {"<html>not a feed</html>", "0.1.0", Status::failed, "", ""},
        {"", "0.1.0", Status::failed, "", ""},
    };
    for (const Case& c : cases) {
        // evaluateFeed is called on the class with only the bytes and the current version, so no
        // server or service is involved.
        const UpdateCheckResult result =
            UpdateService::evaluateFeed(QByteArray(c.body), QString::fromLatin1(c.current));
        EXPECT_EQ(result.status, c.status) << c.body;
        EXPECT_EQ(result.latestVersion, QString::fromLatin1(c.latest)) << c.body;
        EXPECT_EQ(result.releaseNotes, QUrl(QString::fromLatin1(c.notes))) << c.body;
        // In every case a result carries an error text exactly when it failed.
        EXPECT_EQ(result.status == Status::failed, !result.error.isEmpty()) << c.body;
    }
}

TEST_F(UpdateServiceTest, AUserCheckReportsUpToDateANewVersionOrAFailure) {
    struct Case {
        int code;
        QByteArray body;
        Status status;
    };
    // A 404 fails even though it carries a body, and a 200 with unparsable JSON fails too; only
    // the newer-version row checks the latest version and notes.
    const Case cases[] = {
        {200, R"({"version": "0.1.0"})", Status::upToDate},
        {200, R"({"version": "1.2.0", "releaseNotes": "https://example.org/notes"})",
         Status::updateAvailable},
        {200, "{ broken", Status::failed},
        {404, "missing", Status::failed},
    };
    for (const Case& c : cases) {
        // A fresh server and service for each case, so no reply or result carries over.
        FeedServer server(c.code, c.body);
        UpdateService service(server.url(), QStringLiteral("0.1.0"));
        const UpdateCheckResult result = check(service);
        EXPECT_EQ(result.status, c.status) << c.body.constData();
        EXPECT_EQ(result.currentVersion, QStringLiteral("0.1.0"));
        if (c.status == Status::updateAvailable) {
            EXPECT_EQ(result.latestVersion, QStringLiteral("1.2.0"));
            EXPECT_EQ(result.releaseNotes, QUrl(QStringLiteral("https://example.org/notes")));
        }
    }
}

TEST_F(UpdateServiceTest, AnOversizedFeedIsRefused) {
    // The padding pushes the body past 200 KiB around a valid, newer version, so only the size can
    // make this check fail.
    FeedServer server(200,
                      "{\"version\": \"9.0\", \"pad\": \"" + QByteArray(200 * 1024, 'x') + "\"}");
    UpdateService service(server.url(), QStringLiteral("0.1.0"));
    const UpdateCheckResult result = check(service);
    EXPECT_EQ(result.status, Status::failed);
}

TEST_F(UpdateServiceTest, AnUnreachableFeedFailsWithoutBlocking) {
    // Listening and then closing leaves a loopback port with nobody behind it, so the connection
    // is refused rather than left waiting.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    const quint16 port = closed.serverPort();
    closed.close();
    UpdateService service(QUrl(QStringLiteral("http://127.0.0.1:%1/feed.json").arg(port)),
                          QStringLiteral("0.1.0"));
    EXPECT_EQ(check(service).status, Status::failed);
}

// A false written through one service is what a second service, built after it, reads, and it is
// also the value in the settings store under its key.
TEST_F(UpdateServiceTest, AutomaticCheckingIsOnByDefaultAndPersisted) {
    UpdateService service(QUrl(), QStringLiteral("0.1.0"));
    EXPECT_TRUE(service.automaticallyChecksForUpdates());
    service.setAutomaticallyChecksForUpdates(false);
    EXPECT_FALSE(UpdateService(QUrl(), QStringLiteral("0.1.0")).automaticallyChecksForUpdates());
    EXPECT_FALSE(
        SettingsStore::instance().boolValue(settingskeys::automaticallyChecksForUpdates, true));
}

// startUpdater() begins a check at once only when automatic checks are on, and the check it starts
// reports itself as not the user's.
TEST_F(UpdateServiceTest, StartingChecksOnlyWhenAutomaticChecksAreOn) {
    for (const bool automatic : {false, true}) {
        // Each round gets its own server and stores the flag before the service is built, so the
        // service reads that round's value.
        FeedServer server(200, R"({"version": "0.1.0"})");
        SettingsStore::instance().setValue(settingskeys::automaticallyChecksForUpdates, automatic);
        UpdateService service(server.url(), QStringLiteral("0.1.0"));
        QSignalSpy finished(&service, &UpdateService::checkFinished);
        service.startUpdater();
        EXPECT_EQ(service.isChecking(), automatic);
        if (automatic) {
            ASSERT_TRUE(finished.wait(60000));
            EXPECT_FALSE(finished.first().at(1).toBool()) << "an automatic check is not the user's";
        } else {
            EXPECT_TRUE(finished.isEmpty());
        }
    }
}

// clearStoredFeedUrl() returns nullopt when no address is stored, and otherwise returns the stored
// text and removes the key.
TEST_F(UpdateServiceTest, ForgettingTheStoredFeedAddressReturnsIt) {
    UpdateService service(QUrl(), QStringLiteral("0.1.0"));
    EXPECT_EQ(service.clearStoredFeedUrl(), std::nullopt);
    SettingsStore::instance().setValue(settingskeys::updateFeedURL,
                                       QStringLiteral("https://old.example.org/feed"));
    EXPECT_EQ(service.clearStoredFeedUrl(),
              std::optional<QString>(QStringLiteral("https://old.example.org/feed")));
    EXPECT_FALSE(SettingsStore::instance().contains(settingskeys::updateFeedURL));
}

TEST(UpdateService, WithoutAnAddressACheckFailsAtOnce) {
    // With an empty address the failure is reported inside checkForUpdates() itself: the spy holds
    // the signal without any wait.
    UpdateService service(QUrl(), QStringLiteral("0.1.0"));
    QSignalSpy finished(&service, &UpdateService::checkFinished);
    service.checkForUpdates();
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(finished.first().at(0).value<UpdateCheckResult>().status, Status::failed);
}
