#include "app/content_view.h"
#include "onboarding/feature_card.h"
#include "onboarding/features_step_view.h"
#include "onboarding/get_started_step_view.h"
#include "onboarding/onboarding_footer.h"
#include "onboarding/onboarding_project_picker.h"
#include "onboarding/onboarding_view.h"
#include "ui/capsule_button.h"
#include "ui/symbol_button.h"
#include "ui/window_placement.h"
#include "workspace/editor_state.h"

#include "app/app_fixture.h"
#include "platform/lock_files.h"
#include "support/motion_on.h"

#include <QParallelAnimationGroup>
#include <QPushButton>
#include <QTest>

namespace {

class OnboardingTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        SettingsStore::instance().remove(settingskeys::hasCompletedOnboarding);
    }

    std::unique_ptr<OnboardingView> makeOnboarding() {
        auto view =
            std::make_unique<OnboardingView>([this](const QUrl& folder) { added.append(folder); });
        view->show();
        return view;
    }

    static void goTo(OnboardingView& view, OnboardingStep step) {
        while (view.currentStep() != step)
            QTest::mouseClick(view.footer()->nextButton(), Qt::LeftButton);
    }

    static bool stored() {
        return SettingsStore::instance().boolValue(settingskeys::hasCompletedOnboarding, false);
    }

    QList<QUrl> added;
};

} // namespace

TEST_F(OnboardingTest, EscapeAndTheWindowsCloseDoNotDismissIt) {
    auto view = makeOnboarding();
    EXPECT_EQ(view->size(), windowplacement::fittedSize(QSize(700, 620)));
    for (OnboardingStep step : allOnboardingSteps()) {
        goTo(*view, step);
        QTest::keyClick(view.get(), Qt::Key_Escape);
        EXPECT_FALSE(view->close());
        EXPECT_TRUE(view->isVisible());
        EXPECT_FALSE(stored());
    }
}

TEST_F(OnboardingTest, TheFooterMovesThroughTheStepsAndHidesBackAndNextAtTheEnds) {
    auto view = makeOnboarding();
    OnboardingFooter* footer = view->footer();
    EXPECT_EQ(footer->dots()->count(), 3);
    struct Case {
        OnboardingStep step;
        bool backShown;
        bool nextShown;
        const char* viewClass;
    };
    const Case cases[] = {
        {OnboardingStep::welcome, false, true, "WelcomeStepView"},
        {OnboardingStep::features, true, true, "FeaturesStepView"},
        {OnboardingStep::getStarted, true, false, "GetStartedStepView"},
    };
    for (const Case& c : cases) {
        goTo(*view, c.step);
        EXPECT_EQ(footer->backButton()->isConcealed(), !c.backShown) << int(c.step);
        EXPECT_EQ(footer->nextButton()->isConcealed(), !c.nextShown) << int(c.step);
        EXPECT_STREQ(view->currentStepView()->metaObject()->className(), c.viewClass);
        EXPECT_EQ(footer->dots()->current(), int(c.step));
    }
    // A concealed button takes no click: Next on the last step and Back on the
    // first change nothing.
    QTest::mouseClick(footer->nextButton(), Qt::LeftButton);
    EXPECT_EQ(view->currentStep(), OnboardingStep::getStarted);
    QTest::mouseClick(footer->backButton(), Qt::LeftButton);
    QTest::mouseClick(footer->backButton(), Qt::LeftButton);
    EXPECT_EQ(view->currentStep(), OnboardingStep::welcome);
    QTest::mouseClick(footer->backButton(), Qt::LeftButton);
    EXPECT_EQ(view->currentStep(), OnboardingStep::welcome);
    EXPECT_EQ(footer->dots()->dotDiameter(0), 10);
    EXPECT_EQ(footer->dots()->dotDiameter(1), 8);
}

TEST_F(OnboardingTest, TheCloseButtonAndSkipFinishWithoutAProject) {
    for (const bool skip : {false, true}) {
        SettingsStore::instance().remove(settingskeys::hasCompletedOnboarding);
        auto view = makeOnboarding();
        if (skip) {
            goTo(*view, OnboardingStep::getStarted);
            auto* step = qobject_cast<GetStartedStepView*>(view->currentStepView());
            ASSERT_NE(step, nullptr);
            // The buttons take clicks while they are still fading in.
            QTest::mouseClick(step->skipButton(), Qt::LeftButton);
        } else {
            goTo(*view, OnboardingStep::features);
            QTest::mouseClick(view->closeButton(), Qt::LeftButton);
        }
        EXPECT_TRUE(stored());
        EXPECT_FALSE(view->isVisible());
        EXPECT_EQ(view->result(), QDialog::Accepted);
        EXPECT_TRUE(added.isEmpty());
    }
}

TEST_F(OnboardingTest, ThePickerAddsTheChosenFolderAndFinishes) {
    auto view = makeOnboarding();
    goTo(*view, OnboardingStep::getStarted);
    auto* step = qobject_cast<GetStartedStepView*>(view->currentStepView());
    QTest::mouseClick(step->addProjectButton(), Qt::LeftButton);
    OnboardingProjectPicker* picker = view->projectPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->size(), QSize(400, 350));

    // A cancelled panel keeps the picker open.
    chosenFolders = {};
    QTest::mouseClick(picker->chooseFolderButton(), Qt::LeftButton);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(panelRequests.last(), folderpanels::firstProject());
    EXPECT_FALSE(panelRequests.last().allowsMultipleSelection);
    EXPECT_EQ(panelRequests.last().message, QStringLiteral("Choose a project folder"));
    EXPECT_EQ(panelRequests.last().prompt, QStringLiteral("Add Project"));

    const QUrl folder = QUrl::fromLocalFile(makeProject(QStringLiteral("first"), {}));
    chosenFolders = {folder};
    QTest::mouseClick(picker->chooseFolderButton(), Qt::LeftButton);
    EXPECT_EQ(added, QList<QUrl>{folder});
    EXPECT_TRUE(stored());
    EXPECT_FALSE(view->isVisible());
}

// From the keyboard alone: Return on "Add Your First Project" opens the picker
// with "Choose Folder..." focused, and Return there asks for the folder.
TEST_F(OnboardingTest, ThePickerOpensOnChooseFolderAndReturnPressesIt) {
    auto view = makeOnboarding();
    goTo(*view, OnboardingStep::getStarted);
    auto* step = qobject_cast<GetStartedStepView*>(view->currentStepView());
    ASSERT_NE(step, nullptr);
    step->addProjectButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(step->addProjectButton(), Qt::Key_Return);
    OnboardingProjectPicker* picker = view->projectPicker();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] { return picker->isActiveWindow(); }));
    EXPECT_EQ(QApplication::focusWidget(), picker->chooseFolderButton());
    chosenFolders = {};
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_FALSE(panelRequests.isEmpty());
    EXPECT_EQ(panelRequests.last(), folderpanels::firstProject());
    EXPECT_TRUE(picker->isVisible());
}

TEST_F(OnboardingTest, EscapeInThePickerClosesOnlyThePicker) {
    auto view = makeOnboarding();
    goTo(*view, OnboardingStep::getStarted);
    QTest::mouseClick(
        qobject_cast<GetStartedStepView*>(view->currentStepView())->addProjectButton(),
        Qt::LeftButton);
    QPointer<OnboardingProjectPicker> picker = view->projectPicker();
    ASSERT_TRUE(picker);
    QTest::keyClick(picker.data(), Qt::Key_Escape);
    QTest::qWait(0);
    EXPECT_TRUE(!picker || !picker->isVisible());
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->currentStep(), OnboardingStep::getStarted);
    EXPECT_FALSE(stored());
    // Cancel does the same.
    QTest::mouseClick(
        qobject_cast<GetStartedStepView*>(view->currentStepView())->addProjectButton(),
        Qt::LeftButton);
    ASSERT_NE(view->projectPicker(), nullptr);
    QTest::mouseClick(view->projectPicker()->cancelButton(), Qt::LeftButton);
    EXPECT_TRUE(view->isVisible());
    EXPECT_FALSE(stored());
}

TEST_F(OnboardingTest, TheFeatureCardsSlideInOneAfterAnotherEachTimeTheStepShows) {
    const MotionOn motion;
    auto view = makeOnboarding();
    for (int round = 0; round < 2; ++round) {
        goTo(*view, OnboardingStep::features);
        auto* step = qobject_cast<FeaturesStepView*>(view->currentStepView());
        ASSERT_NE(step, nullptr);
        ASSERT_EQ(step->cards().size(), 3);
        EXPECT_EQ(step->cards()[0]->title(), QStringLiteral("Add Your Projects"));
        EXPECT_EQ(step->cards()[2]->icon(), QStringLiteral("star.fill"));
        for (FeatureCard* card : step->cards())
            EXPECT_EQ(card->reveal(), 0.0);

        // The entrance's clock, set by hand: each card waits for its turn.
        auto* entrance = step->findChild<QParallelAnimationGroup*>();
        ASSERT_NE(entrance, nullptr);
        ASSERT_EQ(entrance->state(), QAbstractAnimation::Running);
        entrance->pause();
        const QList<FeatureCard*>& cards = step->cards();
        const struct {
            int milliseconds;
            int moving;
        } moments[] = {{150, 0}, {250, 1}, {400, 2}, {550, 3}};
        for (const auto& moment : moments) {
            entrance->setCurrentTime(moment.milliseconds);
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(cards[i]->reveal() > 0, i < moment.moving)
                    << "card " << i << " at " << moment.milliseconds << " ms";
        }
        // The earlier a card started, the further it has come.
        EXPECT_GT(cards[0]->reveal(), cards[1]->reveal());
        EXPECT_GT(cards[1]->reveal(), cards[2]->reveal());
        EXPECT_EQ(step->visibleFeatures(), (QSet<int>{0, 1, 2}));

        // Left to run, it ends with every card in place.
        entrance->resume();
        ASSERT_TRUE(testsupport::waitUntil(
            [&] { return entrance->state() == QAbstractAnimation::Stopped; }));
        for (FeatureCard* card : step->cards())
            EXPECT_DOUBLE_EQ(card->reveal(), 1.0);
        QTest::mouseClick(view->footer()->backButton(), Qt::LeftButton);
    }
}

TEST_F(OnboardingTest, ALongDescriptionIsCutToTwoLines) {
    FeatureCard card(QStringLiteral("star.fill"), NamedColor::orange, QStringLiteral("Title"),
                     QString(QStringLiteral("word ")).repeated(80));
    const QStringList lines = card.descriptionLines(200);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].endsWith(QChar(0x2026)));
}

TEST_F(OnboardingTest, TheMainWindowShowsItUntilItIsStoredAsDone) {
    {
        ContentView window;
        window.show();
        QTest::qWait(0); // it comes up on the next turn of the event loop
        ASSERT_NE(window.onboarding(), nullptr);
        EXPECT_TRUE(window.onboarding()->isVisible());
        EXPECT_EQ(window.onboarding()->windowModality(), Qt::WindowModal);
        QTest::keyClick(window.onboarding(), Qt::Key_Escape);
        EXPECT_TRUE(window.onboarding()->isVisible());

        // A folder added through the picker becomes a project of the window.
        const QUrl folder = QUrl::fromLocalFile(makeProject(QStringLiteral("app"), {}));
        chosenFolders = {folder};
        OnboardingView* onboarding = window.onboarding();
        goTo(*onboarding, OnboardingStep::getStarted);
        QTest::mouseClick(
            qobject_cast<GetStartedStepView*>(onboarding->currentStepView())->addProjectButton(),
            Qt::LeftButton);
        QTest::mouseClick(onboarding->projectPicker()->chooseFolderButton(), Qt::LeftButton);
        QTest::qWait(0);
        EXPECT_EQ(window.onboarding(), nullptr);
        ASSERT_EQ(window.state()->projects().size(), 1);
        EXPECT_EQ(window.state()->projects().first().url, folder);
    }
    ContentView later;
    later.show();
    QTest::qWait(0);
    EXPECT_EQ(later.onboarding(), nullptr);
}

// Finishing while another copy holds the settings file: the sheet closes as
// always (the flag reads as set, since it waits to be stored), and the main
// window, which outlives the sheet, says why it was not stored.
TEST_F(OnboardingTest, AFinishTheSettingsFileRefusedIsSaidOverTheWindow) {
    setFailureAlertHandler({});
    ContentView window;
    ASSERT_TRUE(showActive(&window));
    ASSERT_TRUE(testsupport::waitUntil([&] { return window.onboarding() != nullptr; }));
    lockfiles::Attempt held = lockfiles::take(SettingsStore::instance().fileName() + ".store-lock",
                                              lockfiles::Mode::exclusive, testsupport::waitLimitMs);
    ASSERT_TRUE(held.lock.isHeld());
    QTest::mouseClick(window.onboarding()->closeButton(), Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return window.onboarding() == nullptr; }));
    EXPECT_TRUE(stored());
    QTest::qWait(0);
    QMessageBox* alert = nullptr;
    for (QMessageBox* box : window.findChildren<QMessageBox*>()) {
        if (box->isVisible())
            alert = box;
    }
    ASSERT_NE(alert, nullptr) << "nothing said the flag was not stored";
    EXPECT_EQ(alert->windowTitle(), QStringLiteral("Error saving settings"));
    EXPECT_TRUE(alert->text().contains(QStringLiteral("Another running copy of Quillmere holds "
                                                      "the settings file")))
        << alert->text().toStdString();
    alert->accept();
    // Stored the moment the other copy lets go.
    held = {};
    EXPECT_TRUE(testsupport::waitUntil([] { return !SettingsStore::instance().hasPending(); }));
}

// The offscreen screen is 800 × 600, smaller than the 620 the introduction
// asks for: it shrinks to fit and keeps its footer whole; Return presses the
// step's default button and Escape leaves it open.
TEST_F(OnboardingTest, OnASmallScreenItFitsAndReturnPressesTheDefault) {
    auto view = makeOnboarding();
    const QRect area = view->screen()->availableGeometry();
    EXPECT_TRUE(area.contains(view->frameGeometry())) << view->height();
    // Framed, not resizable: the full width, which this screen holds, and
    // the height that fits.
    EXPECT_EQ(view->minimumSize(), view->maximumSize());
    EXPECT_EQ(view->width(), OnboardingView::fullSize.width());
    EXPECT_EQ(view->size(), windowplacement::fittedSize(OnboardingView::fullSize, view.get()));
    QWidget* footer = view->footer();
    EXPECT_GE(view->height(), footer->mapTo(view.get(), QPoint(0, footer->height())).y());
    EXPECT_TRUE(view->footer()->nextButton()->isVisible());

    QTest::keyClick(view.get(), Qt::Key_Return);
    EXPECT_EQ(view->currentStep(), OnboardingStep::features);
    QTest::keyClick(view.get(), Qt::Key_Escape);
    EXPECT_TRUE(view->isVisible());
    QTest::keyClick(view.get(), Qt::Key_Return);
    EXPECT_EQ(view->currentStep(), OnboardingStep::getStarted);
    QTest::keyClick(view.get(), Qt::Key_Return);
    EXPECT_NE(view->projectPicker(), nullptr);
    if (view->projectPicker())
        view->projectPicker()->reject();
    EXPECT_FALSE(stored());
}
