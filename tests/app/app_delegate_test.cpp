/*
 * Tests that an update check the user starts shows a message box whose text and Release Notes
 * button match the feed. Each case serves a fixed body from a local FeedServer, waits for
 * checkFinished, then finds a visible QMessageBox among the top-level widgets, checks it, closes
 * it and deletes it.
 */
#include "app/app_delegate.h"

#include "platform/network/update_service.h"
#include "platform/settings_store.h"
#include "platform_network/feed_server.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QSignalSpy>

namespace {

class AppDelegateTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::clearSettings(); }
    void TearDown() override { testsupport::clearSettings(); }
};

} // namespace

TEST_F(AppDelegateTest, ShowsTheAnswerOfAUsersUpdateCheck) {
    struct Case {
        QByteArray body;
        QString text;
        bool notesButton;
    };
    // One body expected to be up to date, one newer with release notes, and one that is not JSON.
    const Case cases[] = {
        {R"({"version": "0.0.1"})", QStringLiteral("You're up to date!"), false},
        {R"({"version": "99.0", "releaseNotes": "https://example.org/notes"})",
         QStringLiteral("A new version of Quillmere is available!"), true},
        {"garbage", QStringLiteral("Update Error!"), false},
    };
    // With automatic checks off, the only check is the one each case starts.
    SettingsStore::instance().setValue(settingskeys::automaticallyChecksForUpdates, false);
    for (const Case& c : cases) {
        FeedServer server(200, c.body);
        AppDelegate delegate(server.url());
        QSignalSpy finished(delegate.updaterController(), &UpdateService::checkFinished);
        delegate.checkForUpdates();
        // Up to a minute, as the check goes through the network stack to the local server.
        ASSERT_TRUE(finished.wait(60000));
        QMessageBox* shown = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // If several boxes were visible the last one found would be checked, which is why each
            // case deletes its own.
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
                shown = box;
        }
        ASSERT_NE(shown, nullptr) << c.body.constData();
        EXPECT_EQ(shown->text(), c.text);
        bool hasNotes = false;
        for (QAbstractButton* button : shown->buttons())
            hasNotes |= button->text() == QStringLiteral("Release Notes");
        EXPECT_EQ(hasNotes, c.notesButton);
        shown->close();
        EXPECT_FALSE(shown->isVisible()) << "the answer can always be closed";
        // Gone at once, so the next case cannot find this answer again.
        delete shown;
    }
}
