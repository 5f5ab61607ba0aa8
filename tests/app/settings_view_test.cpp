/*
 * Tests of the settings window: its defaults with nothing stored, one store write per control
 * change, the font size bounds, the updates section shown only when the delegate has a feed,
 * closing, and a refused write said in a caption until a later write is stored. Each test builds
 * an AppDelegate, with an empty or a real feed URL, and passes its updater controller to a
 * SettingsView, which reads and writes the shared SettingsStore. The helpers in the unnamed
 * namespace click a toggle where it takes clicks and read the labels and group titles the window
 * shows.
 */
#include "app/app_delegate.h"
#include "app/settings_view.h"

#include "app/app_fixture.h"
#include "platform/lock_files.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

namespace {

// On the box itself: a check box takes clicks on its box and its text only.
void clickToggle(QCheckBox* toggle) {
    // x is 6 so the click lands on the box indicator, not past the text; a 20-pixel-high box is
    // clicked at (6, 10).
    QTest::mouseClick(toggle, Qt::LeftButton, {}, QPoint(6, toggle->height() / 2));
}

// No setup beyond AppFixture.
class SettingsViewTest : public AppFixture {};

// The texts a person sees in the window.
QStringList shownTexts(const QWidget& view) {
    // Labels are checked with isVisibleTo, so the texts are read even from a window never shown on
    // screen, as in the unprivileged run.
    QStringList texts;
    for (const QLabel* label : view.findChildren<QLabel*>()) {
        if (label->isVisibleTo(&view) && !label->text().isEmpty())
            texts.append(label->text());
    }
    return texts;
}

QStringList sectionTitles(const QWidget& view) {
    // The titles come in findChildren order; the tests compare them as Editor, then Updates.
    QStringList titles;
    for (const QGroupBox* box : view.findChildren<QGroupBox*>())
        titles.append(box->title());
    return titles;
}

} // namespace

TEST_F(SettingsViewTest, ShowsTheDefaultsWithNothingStored) {
    // An empty URL means no update feed.
    AppDelegate delegate{QUrl()};
    SettingsView view(delegate.updaterController());
    view.show();
    EXPECT_EQ(view.windowTitle(), QStringLiteral("Settings"));
    EXPECT_EQ(view.size(), QSize(400, 380));
    EXPECT_EQ(view.fontSizeSlider()->value(), 13);
    EXPECT_EQ(view.fontSizeLabel()->text(), QStringLiteral("Font Size: 13"));
    EXPECT_TRUE(view.showLineNumbersToggle()->isChecked());
    EXPECT_TRUE(view.useMonospacedFontToggle()->isChecked());
    // Showing the stored values writes nothing.
    for (const QString& key : {settingskeys::editorFontSize, settingskeys::showLineNumbers,
                               settingskeys::useMonospacedFont})
        EXPECT_FALSE(SettingsStore::instance().contains(key)) << key.toStdString();
}

// Each control must write its key at once, and only once, as the list of emitted keys shows.
TEST_F(SettingsViewTest, WritesEachValueAsSoonAsItsControlChanges) {
    AppDelegate delegate{QUrl()};
    SettingsView view(delegate.updaterController());
    view.show();
    QStringList written;
    QObject::connect(&SettingsStore::instance(), &SettingsStore::valueChanged, &view,
                     [&written](const QString& key) { written.append(key); });

    view.fontSizeSlider()->setFocus();
    // Right moves the slider one step, 13 to 14, stored as 14.0.
    QTest::keyClick(view.fontSizeSlider(), Qt::Key_Right);
    EXPECT_EQ(SettingsStore::instance().doubleValue(settingskeys::editorFontSize, 0), 14.0);
    EXPECT_EQ(view.fontSizeLabel()->text(), QStringLiteral("Font Size: 14"));
    clickToggle(view.showLineNumbersToggle());
    EXPECT_FALSE(SettingsStore::instance().boolValue(settingskeys::showLineNumbers, true));
    clickToggle(view.useMonospacedFontToggle());
    EXPECT_FALSE(SettingsStore::instance().boolValue(settingskeys::useMonospacedFont, true));
    EXPECT_EQ(written, (QStringList{settingskeys::editorFontSize, settingskeys::showLineNumbers,
                                    settingskeys::useMonospacedFont}));

    // A new window shows what was stored.
    SettingsView again(delegate.updaterController());
    again.show();
    EXPECT_EQ(again.fontSizeSlider()->value(), 14);
    EXPECT_FALSE(again.showLineNumbersToggle()->isChecked());
    EXPECT_FALSE(again.useMonospacedFontToggle()->isChecked());
}

TEST_F(SettingsViewTest, TheFontSizeStaysWithinTenAndTwentyFourInWholeSteps) {
    struct Case {
        QVariant stored;
        int shown;
    };
    // 2 is no size the editor can use: it shows 13, and so does this window.
    const Case cases[] = {{QVariant(40.0), 24},
                          {QVariant(2.0), 13},
                          {QVariant(15.6), 16},
                          {QVariant(QStringLiteral("large")), 13}};
    for (const Case& c : cases) {
        SettingsStore::instance().setValue(settingskeys::editorFontSize, c.stored);
        AppDelegate delegate{QUrl()};
        SettingsView view(delegate.updaterController());
        EXPECT_EQ(view.fontSizeSlider()->value(), c.shown) << c.stored.toString().toStdString();
    }
    // Removed so the window below starts from the default.
    SettingsStore::instance().remove(settingskeys::editorFontSize);
    AppDelegate delegate{QUrl()};
    SettingsView view(delegate.updaterController());
    // The slider keeps 30 within its range, so 24.0 is what reaches the store.
    view.fontSizeSlider()->setValue(30);
    EXPECT_EQ(SettingsStore::instance().doubleValue(settingskeys::editorFontSize, 0), 24.0);
}

TEST_F(SettingsViewTest, TheUpdatesSectionExistsOnlyWithAFeed) {
    // Without a feed there is only the Editor section and no updates toggle.
    AppDelegate withoutFeed{QUrl()};
    SettingsView plain(withoutFeed.updaterController());
    EXPECT_EQ(sectionTitles(plain), QStringList{QStringLiteral("Editor")});
    EXPECT_EQ(plain.automaticUpdatesToggle(), nullptr);

    // The automatic-check setting is off, so starting the service asks nobody.
    SettingsStore::instance().setValue(settingskeys::automaticallyChecksForUpdates, false);
    // A feed URL is what makes the delegate offer the Updates section.
    AppDelegate withFeed{QUrl(QStringLiteral("http://127.0.0.1:9/feed.json"))};
    SettingsView view(withFeed.updaterController());
    EXPECT_EQ(sectionTitles(view),
              (QStringList{QStringLiteral("Editor"), QStringLiteral("Updates")}));
    view.show();
    // The toggle shows the service's real setting, not its initial "on".
    EXPECT_FALSE(view.automaticUpdatesToggle()->isChecked());
    EXPECT_EQ(view.automaticUpdatesToggle()->text(),
              QStringLiteral("Automatically check for updates"));
    EXPECT_EQ(view.checkForUpdatesButton()->text(), QStringLiteral("Check for Updates Now..."));
    // The toggle writes to the controller, turning automatic checks on.
    clickToggle(view.automaticUpdatesToggle());
    EXPECT_TRUE(withFeed.updaterController()->automaticallyChecksForUpdates());
    // The check itself is asked of whoever shows its result.
    QSignalSpy asked(&view, &SettingsView::checkForUpdatesRequested);
    view.checkForUpdatesButton()->click();
    EXPECT_EQ(asked.count(), 1);
}

TEST_F(SettingsViewTest, AStoredSizeThatIsNoUsableSizeShowsTheDefault) {
    struct Case {
        QVariant stored;
        int shown;
    };
    // Strings that parse to infinity, NaN or 1e308 and the number 1e308 all show 13, while 50 is
    // held to 24 and 7 to 10.
    const Case cases[] = {
        {QStringLiteral("1e308"), 13},
        {QStringLiteral("inf"), 13},
        {QStringLiteral("nan"), 13},
        {QStringLiteral("-inf"), 13},
        {1e308, 13},
        {18.0, 18},
        {50.0, 24},
        {7.0, 10},
    };
    // One delegate serves every view in the loop.
    AppDelegate delegate{QUrl()};
    for (const Case& c : cases) {
        SettingsStore::instance().setValue(settingskeys::editorFontSize, c.stored);
        SettingsView view(delegate.updaterController());
        view.show();
        EXPECT_EQ(view.fontSizeSlider()->value(), c.shown) << c.stored.toString().toStdString();
        // The store's own reading falls back to 13 for exactly the rows the slider shows as 13, so
        // window and store agree.
        EXPECT_EQ(SettingsStore::instance().editorFontSize() == 13.0, c.shown == 13);
    }
}

TEST_F(SettingsViewTest, EscapeAndTheCloseButtonCloseIt) {
    AppDelegate delegate{QUrl()};
    SettingsView view(delegate.updaterController());
    ASSERT_TRUE(showActive(&view));
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_FALSE(view.isVisible());
    ASSERT_TRUE(showActive(&view));
    ASSERT_NE(view.closeButton(), nullptr);
    // The mnemonic ampersand is removed before the text is compared.
    EXPECT_EQ(view.closeButton()->text().remove(u'&'), QStringLiteral("Close"));
    QTest::mouseClick(view.closeButton(), Qt::LeftButton);
    EXPECT_FALSE(view.isVisible());
    // After both closes the window still lies within the screen's available area.
    EXPECT_TRUE(view.screen()->availableGeometry().contains(view.geometry()));
}

// A write the settings file refuses is said where it was made, not dropped:
// the value holds for the session and waits, and the window tells why it is
// not stored until a later write is.
TEST_F(SettingsViewTest, ARefusedWriteIsSaidInTheWindowUntilALaterOneIsStored) {
    SettingsStore& store = SettingsStore::instance();
    // Off so the feed delegate below starts no check during the test.
    store.setValue(settingskeys::automaticallyChecksForUpdates, false);
    const QString file = store.fileName();
    struct Refusal {
        const char* name;
        std::function<void()> refuse;
        std::function<void()> allow;
        QString reason;
        // Refused only to a user whom permissions bind.
        bool unprivileged;
        // What waits is stored the moment it is allowed, with no write more.
        bool storedWhenAllowed;
    };
    // Shared by both lambdas of the first refusal: refuse takes the lock, allow clears it and so
    // lets go.
    lockfiles::Attempt held;
    const Refusal refusals[] = {
        {"another copy holds the settings file",
         [&] {
             held = lockfiles::take(file + ".store-lock", lockfiles::Mode::exclusive,
                                    testsupport::waitLimitMs);
             // An ASSERT here returns from the lambda only, not from the test.
             ASSERT_TRUE(held.lock.isHeld());
         },
         [&] { held = {}; },
         QStringLiteral("Another running copy of Quillmere holds the settings file "
                        "“Quillmere.conf”. The change is kept, and stored as soon as that copy "
                        "lets go of the file, or when Quillmere quits."),
         false, true},
        {"the user cannot write the settings file",
         [&] { ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner)); },
         [&] { ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner)); },
         QStringLiteral("The settings file “Quillmere.conf” is not writable."), true, false},
    };
    struct Control {
        const char* name;
        std::function<void(SettingsView&)> change;
    };
    // The fourth control needs the Updates section, which is why sayAndClear builds its delegate
    // with a feed.
    const Control controls[] = {
        {"font size",
         [](SettingsView& view) {
             view.fontSizeSlider()->setFocus();
             QTest::keyClick(view.fontSizeSlider(), Qt::Key_Right);
         }},
        {"line numbers", [](SettingsView& view) { clickToggle(view.showLineNumbersToggle()); }},
        {"monospaced font",
         [](SettingsView& view) { clickToggle(view.useMonospacedFontToggle()); }},
        {"automatic updates",
         [](SettingsView& view) { clickToggle(view.automaticUpdatesToggle()); }},
    };
    // Builds a window, checks the reason is absent, refuses writes, changes each control and
    // expects the reason and a pending change, then allows writes and expects both gone.
    const auto sayAndClear = [&](const Refusal& refusal, bool shown) {
        AppDelegate delegate{QUrl(QStringLiteral("http://127.0.0.1:9/feed.json"))};
        SettingsView view(delegate.updaterController());
        if (shown) {
            ASSERT_TRUE(showActive(&view));
        }
        EXPECT_FALSE(shownTexts(view).contains(refusal.reason));
        refusal.refuse();
        for (const Control& control : controls) {
            SCOPED_TRACE(control.name);
            control.change(view);
            EXPECT_TRUE(shownTexts(view).contains(refusal.reason))
                << shownTexts(view).join(u'|').toStdString();
            // The change holds for the session and waits to be stored.
            EXPECT_TRUE(store.hasPending());
        }
        // The whole reason shows, between the controls and the Close button.
        const auto* caption = view.findChild<QLabel*>(QStringLiteral("storeRefusal"));
        // The caption's place is checked only when the window is on screen, since layout sizes
        // mean little otherwise.
        EXPECT_NE(caption, nullptr);
        if (shown && caption) {
            const QRect at(caption->mapTo(&view, QPoint(0, 0)), caption->size());
            // Tall enough for its wrapped text at its width, so no line is cut.
            EXPECT_GE(caption->height(), caption->heightForWidth(caption->width()));
            // Its bottom lies at or above the Close button's top.
            EXPECT_LE(at.bottom(), view.closeButton()->mapTo(&view, QPoint(0, 0)).y());
            EXPECT_TRUE(view.rect().contains(at));
        }
        refusal.allow();
        // The held lock's waiting store retries on release, so nothing more is written; a
        // permission refusal clears only after another write.
        if (refusal.storedWhenAllowed) {
            EXPECT_TRUE(testsupport::waitUntil([&] { return !store.hasPending(); }));
        } else {
            // A second font size step is the later write that is stored and clears the caption.
            controls[0].change(view);
        }
        EXPECT_FALSE(shownTexts(view).contains(refusal.reason));
        EXPECT_FALSE(store.hasPending());
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        // A child forked by asUnprivilegedUser does not paint: the raster
        // engine's worker threads stayed behind in this process, and a paint
        // that hands them work waits for ever. What it shows is read from the
        // widgets instead.
        if (refusal.unprivileged) {
            // The forked child reads the widgets without showing the window.
            testsupport::asUnprivilegedUser({}, [&] { sayAndClear(refusal, false); });
        } else {
            sayAndClear(refusal, true);
        }
    }
}
