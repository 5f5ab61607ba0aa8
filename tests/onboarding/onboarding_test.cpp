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
#include <QSignalSpy>
#include <QTest>

namespace {

void goTo(OnboardingView& view, OnboardingStep step) {
    while (view.currentStep() != step)
        QTest::mouseClick(view.footer()->nextButton(), Qt::LeftButton);
}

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

    static bool stored() {
        return SettingsStore::instance().boolValue(settingskeys::hasCompletedOnboarding, false);
    }

    QList<QUrl> added;
};

} // namespace

// Alone, with nobody to quit: its window's close asks to quit and leaves it
// open on every step, unfinished.
TEST_F(OnboardingTest, ItsWindowsCloseAsksToQuitAndLeavesItOpen) {
    auto view = makeOnboarding();
    EXPECT_EQ(view->size(), windowplacement::fittedSize(QSize(700, 620)));
    QSignalSpy quit(view.get(), &OnboardingView::quitRequested);
    for (OnboardingStep step : allOnboardingSteps()) {
        goTo(*view, step);
        EXPECT_FALSE(view->close());
        EXPECT_TRUE(view->isVisible());
        EXPECT_FALSE(stored());
    }
    EXPECT_EQ(quit.count(), onboardingStepCount);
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

// Escape does what the close button does, on every step.
TEST_F(OnboardingTest, TheCloseButtonEscapeAndSkipFinishWithoutAProject) {
    struct Case {
        const char* name;
        OnboardingStep step;
        void (*press)(OnboardingView&);
    };
    const auto closeButton = [](OnboardingView& view) {
        QTest::mouseClick(view.closeButton(), Qt::LeftButton);
    };
    const auto escape = [](OnboardingView& view) { QTest::keyClick(&view, Qt::Key_Escape); };
    const Case cases[] = {
        {"close button", OnboardingStep::features, closeButton},
        {"Escape on the welcome", OnboardingStep::welcome, escape},
        {"Escape on the features", OnboardingStep::features, escape},
        {"Escape on the last step", OnboardingStep::getStarted, escape},
        // The buttons take clicks while they are still fading in.
        {"skip", OnboardingStep::getStarted,
         [](OnboardingView& view) {
             auto* step = qobject_cast<GetStartedStepView*>(view.currentStepView());
             ASSERT_NE(step, nullptr);
             QTest::mouseClick(step->skipButton(), Qt::LeftButton);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsStore::instance().remove(settingskeys::hasCompletedOnboarding);
        auto view = makeOnboarding();
        QSignalSpy quit(view.get(), &OnboardingView::quitRequested);
        goTo(*view, c.step);
        c.press(*view);
        EXPECT_TRUE(stored());
        EXPECT_FALSE(view->isVisible());
        EXPECT_EQ(view->result(), QDialog::Accepted);
        EXPECT_TRUE(added.isEmpty());
        EXPECT_EQ(quit.count(), 0);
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
// step's default button.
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
    QTest::keyClick(view.get(), Qt::Key_Return);
    EXPECT_EQ(view->currentStep(), OnboardingStep::getStarted);
    QTest::keyClick(view.get(), Qt::Key_Return);
    EXPECT_NE(view->projectPicker(), nullptr);
    if (view->projectPicker())
        view->projectPicker()->reject();
    EXPECT_FALSE(stored());
}

namespace {

// A way out of the introduction over the window, as the user takes it.
struct WayOut {
    const char* name;
    void (*take)(OnboardingView& sheet);
    // Quits as the window's Quit does; otherwise it closes the sheet as its
    // close button does.
    bool quits;
};

void PrintTo(const WayOut& row, std::ostream* out) {
    *out << row.name;
}

// Shortcuts go to the active window. Qt's wait for a window to be active
// takes a dialog for active while the window it sits over is.
void pressQuit(QWidget* window) {
    ASSERT_TRUE(testsupport::waitUntil([&] { return QApplication::activeWindow() == window; }));
    QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
}

class OnboardingWayOutTest : public OnboardingTest, public ::testing::WithParamInterface<WayOut> {};

} // namespace

// Over a window with an edit not yet saved. A quit asks the window's
// question: Cancel keeps the window and the sheet, Save quits with the
// edit on disk, and the introduction, left unfinished, shows at the next
// start. Leaving the sheet alone asks nothing and keeps the window.
TEST_P(OnboardingWayOutTest, QuitsAsTheWindowDoesOrClosesOnlyTheSheet) {
    const WayOut& way = GetParam();
    const QString root = makeProject(QStringLiteral("app"), {QStringLiteral("CLAUDE.md")});
    const QString file = root + QStringLiteral("/CLAUDE.md");
    const QByteArray before = testsupport::readFile(file);
    ContentView window;
    window.state()->addProject(QUrl::fromLocalFile(root));
    window.state()->selectFile(*findItem(*window.state(), QStringLiteral("CLAUDE.md")));
    window.state()->updateContent(QStringLiteral("mine"));
    ASSERT_TRUE(showActive(&window));
    ASSERT_TRUE(testsupport::waitUntil([&] { return window.onboarding() != nullptr; }));
    QPointer<OnboardingView> sheet = window.onboarding();

    unsavedAnswer = UnsavedChangesAnswer::cancel;
    way.take(*sheet);
    if (!way.quits) {
        ASSERT_FALSE(sheet && sheet->isVisible());
        ASSERT_TRUE(testsupport::waitUntil([&] { return !sheet; }));
        EXPECT_TRUE(unsavedQuestions.isEmpty());
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(window.state()->hasUnsavedChanges());
        EXPECT_TRUE(stored());
        return;
    }
    ASSERT_EQ(unsavedQuestions.size(), 1) << "the window's question was not asked";
    EXPECT_TRUE(window.isVisible());
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(testsupport::readFile(file), before);

    unsavedAnswer = UnsavedChangesAnswer::save;
    way.take(*sheet);
    EXPECT_EQ(unsavedQuestions.size(), 2);
    EXPECT_FALSE(window.isVisible());
    // Its picker goes with it.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !sheet; }));
    EXPECT_EQ(testsupport::readFile(file), "mine");
    EXPECT_FALSE(stored());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, OnboardingWayOutTest,
    ::testing::Values(WayOut{"CtrlQ", [](OnboardingView& sheet) { pressQuit(&sheet); }, true},
                      WayOut{"CtrlQInItsFolderPicker",
                             [](OnboardingView& sheet) {
                                 if (!sheet.projectPicker()) {
                                     goTo(sheet, OnboardingStep::getStarted);
                                     QTest::mouseClick(
                                         qobject_cast<GetStartedStepView*>(sheet.currentStepView())
                                             ->addProjectButton(),
                                         Qt::LeftButton);
                                 }
                                 ASSERT_NE(sheet.projectPicker(), nullptr);
                                 pressQuit(sheet.projectPicker());
                             },
                             true},
                      WayOut{"TheWindowManagersClose",
                             [](OnboardingView& sheet) { sheet.windowHandle()->close(); }, true},
                      WayOut{"Escape",
                             [](OnboardingView& sheet) { QTest::keyClick(&sheet, Qt::Key_Escape); },
                             false},
                      WayOut{"TheCloseButton",
                             [](OnboardingView& sheet) {
                                 QTest::mouseClick(sheet.closeButton(), Qt::LeftButton);
                             },
                             false}),
    [](const auto& row) { return std::string(row.param.name); });
