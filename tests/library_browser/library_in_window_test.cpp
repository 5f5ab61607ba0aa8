// The pane as the window holds it: the library toggle and "Create New Rule".
#include "library_browser_fixture.h"

#include "app/content_view.h"
#include "app/panel_hooks.h"
#include "platform/settings_store.h"
#include "ui/capsule_button.h"
#include "workspace/view_flags.h"

#include <QAction>
#include <QDialog>

class LibraryInWindowTest : public LibraryBrowserTest {};

TEST_F(LibraryInWindowTest, TheWindowShowsThePaneAndLendsItTheNewSkillAction) {
    SettingsStore::instance().setValue(settingskeys::hasCompletedOnboarding, true);
    {
        ContentView window(appPanelFactories());
        auto* view = qobject_cast<SkillLibraryView*>(window.skillLibraryView());
        ASSERT_TRUE(view);
        EXPECT_TRUE(window.libraryAction()->isEnabled());
        EXPECT_EQ(view->createNewRuleButton()->isEnabled(), window.newSkillAction()->isEnabled());
    }
    PanelFactories factories = appPanelFactories();
    factories.newSkillWizard = [](EditorState*, ViewFlags*, QWidget* parent) {
        return new QDialog(parent);
    };
    ContentView window(factories);
    window.show();
    settle();
    auto* view = qobject_cast<SkillLibraryView*>(window.skillLibraryView());
    ASSERT_TRUE(view->createNewRuleButton()->isEnabled());
    view->createNewRuleButton()->click();
    EXPECT_TRUE(window.viewFlags()->showNewSkillWizard());
    EXPECT_FALSE(window.viewFlags()->wizardTargetFolder());
    window.viewFlags()->setShowNewSkillWizard(false);

    window.libraryAction()->trigger();
    EXPECT_FALSE(view->isVisible());
    window.libraryAction()->trigger();
    EXPECT_TRUE(view->isVisible());
}
