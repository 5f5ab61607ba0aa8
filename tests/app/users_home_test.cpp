// A start and the ways of adding a project leave the user's home as it was:
// a folder there is made only by what writes into it.
#include "app/content_view.h"
#include "app/panel_hooks.h"
#include "library_browser/skill_library_view.h"
#include "onboarding/get_started_step_view.h"
#include "onboarding/onboarding_footer.h"
#include "onboarding/onboarding_project_picker.h"
#include "onboarding/onboarding_view.h"
#include "ui/capsule_button.h"
#include "ui/symbol_button.h"
#include "workspace/editor_state.h"

#include "app/app_fixture.h"

#include <QPointer>

namespace {

// One parameterized case: whether it starts as a first run, what the user does in the window, and
// whether a project results.
struct Visit {
    const char* name;
    // With the first-run introduction, as in a home the app never saw.
    bool firstRun;
    // What the user does in the shown window; the folder panel answers with
    // the project, and what the user adds is that one.
    void (*act)(ContentView& window);
    // True when the action must leave exactly one project, whose path is the project folder; false
    // when it must leave none.
    bool adds;
};

// GoogleTest prints a parameter through PrintTo, so a failing case shows its name rather than the
// struct's bytes.
void PrintTo(const Visit& row, std::ostream* out) {
    *out << row.name;
}

class UsersHomeTest : public AppFixture, public ::testing::WithParamInterface<Visit> {};

} // namespace

TEST_P(UsersHomeTest, IsLeftAsItWas) {
    const Visit& visit = GetParam();
    // The key is removed before any window is built, so the window below opens with the
    // introduction.
    if (visit.firstRun)
        SettingsStore::instance().remove(settingskeys::hasCompletedOnboarding);
    const QString root = makeProject(QStringLiteral("app"), {QStringLiteral("CLAUDE.md")});
    // A file of the user's own already in the home: a rewrite or removal of it would differ from
    // the snapshot.
    testsupport::writeFile(home() + QStringLiteral("/.bashrc"), "# mine\n");
    chosenFolders = {QUrl::fromLocalFile(root)};
    // Taken before any window exists; it maps each file to its contents, so both new paths and
    // changed bytes show.
    const QMap<QString, QByteArray> before = testsupport::snapshotTree(home());
    {
        // The scope destroys this window before the next start, so the second window reads only
        // what the first left behind.
        ContentView window(appPanelFactories());
        ASSERT_TRUE(showActive(&window));
        if (visit.firstRun) {
            ASSERT_TRUE(testsupport::waitUntil([&] { return window.onboarding() != nullptr; }));
        }
        visit.act(window);
        ASSERT_EQ(window.state()->projects().size(), visit.adds ? 1 : 0);
        if (visit.adds) {
            EXPECT_EQ(window.state()->projects().first().path(), root);
        }
        const QMap<QString, QByteArray> after = testsupport::snapshotTree(home());
        // Keys first, so a failure lists the paths added or lost; the full comparison then catches
        // changed contents.
        EXPECT_EQ(after.keys(), before.keys());
        EXPECT_TRUE(after == before);
    }
    // Nor does the start that follows.
    ContentView again(appPanelFactories());
    ASSERT_TRUE(showActive(&again));
    // The project added in the first start is still there in the second, and the home still gains
    // no path.
    EXPECT_EQ(again.state()->projects().size(), visit.adds ? 1 : 0);
    EXPECT_EQ(testsupport::snapshotTree(home()).keys(), before.keys());
}

INSTANTIATE_TEST_SUITE_P(
    Visits, UsersHomeTest,
    ::testing::Values(
        Visit{"FirstStart", true, [](ContentView&) {}, false},
        Visit{
            "AddThroughTheWelcome", true,
            [](ContentView& window) {
                QPointer<OnboardingView> sheet = window.onboarding();
                // Next is clicked until the getStarted step, whatever steps come before it.
                while (sheet->currentStep() != OnboardingStep::getStarted)
                    QTest::mouseClick(sheet->footer()->nextButton(), Qt::LeftButton);
                QTest::mouseClick(
                    qobject_cast<GetStartedStepView*>(sheet->currentStepView())->addProjectButton(),
                    Qt::LeftButton);
                ASSERT_NE(sheet->projectPicker(), nullptr);
                QTest::mouseClick(sheet->projectPicker()->chooseFolderButton(), Qt::LeftButton);
                // The QPointer turns null once the sheet is destroyed, so this waits for the
                // welcome to close.
                ASSERT_TRUE(testsupport::waitUntil([&] { return !sheet; }));
            },
            true},
        Visit{"OpenFolder", false,
              [](ContentView& window) { window.openFolderAction()->trigger(); }, true},
        Visit{"RefreshTheLibrary", false,
              [](ContentView& window) {
                  window.openFolderAction()->trigger();
                  auto* library = qobject_cast<SkillLibraryView*>(window.skillLibraryView());
                  ASSERT_NE(library, nullptr);
                  // The refresh only stands for a user's click if the library is on screen after
                  // the folder was opened.
                  ASSERT_TRUE(library->isVisible());
                  QTest::mouseClick(library->refreshButton(), Qt::LeftButton);
              },
              true}),
    [](const auto& row) { return std::string(row.param.name); });
