// The pane as the window holds it: the library toggle and "Create New Rule".
#include "library_browser_fixture.h"

#include "app/content_view.h"
#include "app/panel_hooks.h"
#include "library_browser/rule_row_delegate.h"
#include "platform/settings_store.h"
#include "ui/capsule_button.h"
#include "workspace/view_flags.h"

#include <QAction>
#include <QDialog>
#include <QScrollArea>

// Reuses the fixture's temporary home, cleared settings and helpers; these tests build a whole
// ContentView instead of calling open().
class LibraryInWindowTest : public LibraryBrowserTest {};

TEST_F(LibraryInWindowTest, TheWindowShowsThePaneAndLendsItTheNewSkillAction) {
    // Written to the settings store that SetUp cleared, before either window is constructed.
    SettingsStore::instance().setValue(settingskeys::hasCompletedOnboarding, true);
    {
        ContentView window(appPanelFactories());
        auto* view = qobject_cast<SkillLibraryView*>(window.skillLibraryView());
        ASSERT_TRUE(view);
        EXPECT_TRUE(window.libraryAction()->isEnabled());
        // The pane's button and the window's action must agree on being enabled, whichever state
        // that is.
        EXPECT_EQ(view->createNewRuleButton()->isEnabled(), window.newSkillAction()->isEnabled());
    }
    PanelFactories factories = appPanelFactories();
    // Returns a bare dialog, so the click below opens no real wizard and only the view flags are
    // checked.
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
    // The pane's button asks for the wizard with no target folder set.
    EXPECT_FALSE(window.viewFlags()->wizardTargetFolder());
    window.viewFlags()->setShowNewSkillWizard(false);

    // Each trigger flips the pane: the first hides the shown pane and the second shows it again.
    window.libraryAction()->trigger();
    EXPECT_FALSE(view->isVisible());
    window.libraryAction()->trigger();
    EXPECT_TRUE(view->isVisible());
}

// Where the window leaves room the pane is 320 wide. A window as wide as a
// screen of 1024 still holds it beside the sidebar, the editor and the
// inspector: the pane narrows, and every card, row and field of it stays
// inside it, rows of long names cut with an ellipsis; only the filter pills
// run on, in their sideways strip.
TEST_F(LibraryInWindowTest, ASmallScreenHoldsThePaneBesideTheInspectorNarrowed) {
    SettingsStore::instance().setValue(settingskeys::hasCompletedOnboarding, true);
    // The name is long enough that its title cannot fit on a 320-pixel row.
    const QByteArray longName = "release-notes-for-every-service-in-the-monorepo-and-its-friends";
    // The same skill goes in the personal folder and in the project, so both the library group and
    // the project group hold a row with this title.
    testsupport::writeFile(personal(longName + "/SKILL.md"), skill(longName, "Drafts notes"));
    const QString root =
        makeProject(QStringLiteral("app"),
                    {{".claude/skills/" + longName + "/SKILL.md", skill(longName, "Drafts notes")},
                     {".cursor/rules/" + longName + ".mdc", "a\n"},
                     {"CLAUDE.md", "# Notes\n"}});
    ContentView window(appPanelFactories());
    // Removing the offered projects leaves the new folder as the only project, as open() does by
    // default.
    for (const Project& offered : window.state()->projects())
        window.state()->removeProject(offered);
    window.state()->addProject(QUrl::fromLocalFile(root));
    // An open file with the inspector and library shown puts the pane beside the sidebar, the
    // editor and the inspector.
    window.state()->openFile(FileItem::make(root + QStringLiteral("/CLAUDE.md")));
    window.viewFlags()->setShowInspector(true);
    window.viewFlags()->setShowSkillLibrary(true);
    window.show();
    settle();
    auto* view = qobject_cast<SkillLibraryView*>(window.skillLibraryView());
    ASSERT_TRUE(view);
    pane = view;
    // At 1440 the pane has its full 320; at 1024 it must shrink below that.
    for (const int width : {1440, 1024}) {
        SCOPED_TRACE(width);
        window.resize(width, 768);
        settle();
        // Guards the width checks: if the resize did not take, they would test some other width.
        ASSERT_EQ(window.width(), width);
        ASSERT_TRUE(view->isVisible());
        ASSERT_TRUE(window.inspectorView()->isVisible());
        if (width == 1440)
            EXPECT_EQ(view->width(), 320);
        else
            EXPECT_LT(view->width(), 320);
        const QWidget* viewport = view->scrollArea()->viewport();
        // Content no wider than the viewport means the pane never scrolls sideways.
        EXPECT_LE(view->scrollArea()->widget()->width(), viewport->width());
        for (const QWidget* widget : view->findChildren<QWidget*>()) {
            // Hidden widgets and everything in the filter section are skipped, since the pills may
            // run past the edge in their strip.
            if (!widget->isVisibleTo(view) || view->filterSection()->isAncestorOf(widget))
                continue;
            // The x of the widget's top-right corner, mapped into the pane, must not pass the
            // pane's width.
            const int right = widget->mapTo(view, QPoint(widget->width(), 0)).x();
            EXPECT_LE(right, view->width())
                << widget->metaObject()->className() << " " << widget->objectName().toStdString();
        }
        for (RuleRowList* rows :
             {projectRows(SkillType::claudeSkill), libraryRows(SkillType::claudeSkill)}) {
            ASSERT_TRUE(rows->isVisibleTo(view));
            const int row = rows->rowTitled(QString::fromUtf8(longName));
            ASSERT_GE(row, 0);
            // Non-hovered texts give the title as painted; its closing U+2026 shows it was cut.
            const auto shown =
                rows->rowDelegate()->texts(rows->rules()[row], rows->rowRect(row), false);
            EXPECT_TRUE(shown.title.endsWith(u'\u2026')) << shown.title.toStdString();
            // The tooltip begins with the whole name, so a cut title can still be read in full.
            EXPECT_TRUE(rows->rowToolTip(row).startsWith(QString::fromUtf8(longName)))
                << rows->rowToolTip(row).toStdString();
        }
    }
}
