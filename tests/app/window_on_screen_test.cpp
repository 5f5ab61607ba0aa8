#include "app/content_view.h"
#include "app/panel_hooks.h"
#include "editor/editor_view.h"
#include "model/file_item.h"
#include "sidebar/file_tree_view.h"
#include "sidebar/project_card.h"
#include "sidebar/project_sidebar_view.h"
#include "ui/capsule_button.h"
#include "ui/symbol_button.h"
#include "workspace/editor_state.h"
#include "workspace/view_flags.h"

#include "app/app_fixture.h"

#include <QEnterEvent>
#include <QMenuBar>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <memory>
#include <vector>

namespace {

// What the screen of the probe holds: set by the test that starts it.
const char* const screenHoldsSidebarVariable = "QUILLMERE_SCREEN_HOLDS_SIDEBAR";

class WindowOnScreenProbe : public AppFixture, public ::testing::WithParamInterface<bool> {
protected:
    std::unique_ptr<ContentView> makeWindow() {
        const QString root =
            makeProject(QStringLiteral("a-project-with-a-rather-long-name"),
                        {QStringLiteral("CLAUDE.md"), QStringLiteral(".claude/settings.json"),
                         QStringLiteral("docs/README.md")});
        auto window = std::make_unique<ContentView>(appPanelFactories());
        window->state()->addProject(QUrl::fromLocalFile(root));
        window->state()->selectFile(*findItem(*window->state(), QStringLiteral("CLAUDE.md")));
        EXPECT_TRUE(showActive(window.get()));
        settle();
        // The pointer rests on a card, as it does on a desktop once a file was
        // opened there: the card shows its refresh and remove buttons.
        QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
        QApplication::sendEvent(window->sidebar()->cards().value(0), &enter);
        settle();
        return window;
    }

    static void settle() {
        for (int i = 0; i < 3; ++i) {
            QApplication::sendPostedEvents();
            QApplication::processEvents();
        }
    }

    // The narrowest the window goes, its right edge on the screen's.
    static void placeNarrowAtTheRightEdge(ContentView& window) {
        window.resize(1, window.height());
        settle();
        const QRect area = window.screen()->availableGeometry();
        window.move(area.right() + 1 - window.frameGeometry().width(),
                    window.frameGeometry().top());
        settle();
        ASSERT_EQ(window.frameGeometry().right(), area.right());
    }

    // The window lies inside the screen's available area, and the sidebar is
    // folded away or laid out for the width it has: every card as wide as
    // the list, its controls and rows inside it, none cut at the scroll bar.
    static void expectOnScreen(ContentView& window) {
        settle();
        const QRect area = window.screen()->availableGeometry();
        EXPECT_TRUE(area.contains(window.frameGeometry()))
            << "window " << window.frameGeometry().left() << ".." << window.frameGeometry().right()
            << " on a screen " << area.left() << ".." << area.right();
        ProjectSidebarView* sidebar = window.sidebar();
        if (sidebar->isHidden())
            return;
        EXPECT_GE(sidebar->width(), 200);
        EXPECT_EQ(window.splitter()->sizes().value(0), sidebar->width());
        auto* scroll = sidebar->findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        EXPECT_EQ(scroll->width(), sidebar->width());
        EXPECT_EQ(scroll->widget()->width(), scroll->viewport()->width());
        for (ProjectCard* card : sidebar->cards()) {
            const QRect inList(card->mapTo(scroll->widget(), QPoint(0, 0)), card->size());
            EXPECT_GE(inList.left(), 0);
            EXPECT_LE(inList.right(), scroll->viewport()->width() - 1);
            EXPECT_GE(inList.width(), scroll->viewport()->width() - 24);
            for (QWidget* part : {static_cast<QWidget*>(card->expandButton()),
                                  static_cast<QWidget*>(card->rowsView())}) {
                const QRect inCard(part->mapTo(card, QPoint(0, 0)), part->size());
                EXPECT_TRUE(card->rect().contains(inCard))
                    << part->metaObject()->className() << " " << inCard.left() << "+"
                    << inCard.width() << " in a card " << card->width();
            }
            // A folder's chevron and the open file's dot end their rows.
            FileTreeView* rows = card->rowsView();
            for (const QModelIndex& index : rows->visibleRows()) {
                const QRect row = rows->visualRect(index);
                const QRect shown(rows->viewport()->mapTo(scroll->viewport(), row.topLeft()),
                                  row.size());
                EXPECT_LE(shown.right(), scroll->viewport()->width() - 1)
                    << rows->itemAt(index)->name.toStdString() << "'s row in a viewport "
                    << scroll->viewport()->width() << " wide";
            }
        }
    }

    static QAction* viewMenuInspector(ContentView& window) {
        for (QAction* menu : window.menuBar()->actions()) {
            if (menu->text().remove(u'&') != u"View")
                continue;
            for (QAction* action : menu->menu()->actions()) {
                if (action == window.toggleInspectorAction())
                    return action;
            }
        }
        return nullptr;
    }

    static QToolButton* toolbarLibraryButton(ContentView& window) {
        auto* toolbar = window.findChild<QToolBar*>(QStringLiteral("mainToolbar"));
        return toolbar
                   ? qobject_cast<QToolButton*>(toolbar->widgetForAction(window.libraryAction()))
                   : nullptr;
    }
};

// Every way a pane widens the window, from the window as it opens and from
// the narrowest window at the screen's right edge: it stays on the screen,
// its sidebar folded only where the screen has no room for it beside the
// panes, and back once they leave the room.
TEST_P(WindowOnScreenProbe, PanesThatWidenTheWindowKeepItOnTheScreen) {
    const bool screenHoldsSidebar = GetParam();

    struct Way {
        const char* name;
        std::function<void(ContentView&)> showInspector;
        std::function<void(ContentView&)> showLibrary;
    };
    const auto keys = [](Qt::Key key) {
        return [key](ContentView& window) { QTest::keyClick(&window, key, Qt::ControlModifier); };
    };
    const Way ways[] = {
        {"Ctrl+I and Ctrl+L", keys(Qt::Key_I), keys(Qt::Key_L)},
        {"the View menu and the toolbar",
         [](ContentView& window) {
             QAction* action = viewMenuInspector(window);
             ASSERT_NE(action, nullptr);
             action->trigger();
         },
         [](ContentView& window) {
             QToolButton* button = toolbarLibraryButton(window);
             ASSERT_NE(button, nullptr);
             button->click();
         }},
        {"the editor's inspector button and the flags",
         [](ContentView& window) { window.editorView()->inspectorButton()->click(); },
         [](ContentView& window) { window.viewFlags()->setShowSkillLibrary(true); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        {
            SCOPED_TRACE("the inspector beside the library, as the window opens");
            std::unique_ptr<ContentView> window = makeWindow();
            ASSERT_TRUE(window->viewFlags()->showSkillLibrary());
            way.showInspector(*window);
            ASSERT_TRUE(window->viewFlags()->showInspector());
            expectOnScreen(*window);
            EXPECT_EQ(window->sidebar()->isHidden(), !screenHoldsSidebar);
            // The panes gone, the sidebar is back.
            way.showInspector(*window);
            ASSERT_FALSE(window->viewFlags()->showInspector());
            expectOnScreen(*window);
            EXPECT_FALSE(window->sidebar()->isHidden());
        }
        {
            SCOPED_TRACE("the library, then the inspector, at the right edge");
            std::unique_ptr<ContentView> window = makeWindow();
            QTest::keyClick(window.get(), Qt::Key_L, Qt::ControlModifier);
            ASSERT_FALSE(window->viewFlags()->showSkillLibrary());
            placeNarrowAtTheRightEdge(*window);
            way.showLibrary(*window);
            ASSERT_TRUE(window->viewFlags()->showSkillLibrary());
            expectOnScreen(*window);
            placeNarrowAtTheRightEdge(*window);
            way.showInspector(*window);
            ASSERT_TRUE(window->viewFlags()->showInspector());
            expectOnScreen(*window);
            EXPECT_EQ(window->sidebar()->isHidden(), !screenHoldsSidebar);
        }
    }
    {
        SCOPED_TRACE("the sidebar shown again beside both panes");
        std::unique_ptr<ContentView> window = makeWindow();
        window->setSidebarShown(false);
        placeNarrowAtTheRightEdge(*window);
        QTest::keyClick(window.get(), Qt::Key_I, Qt::ControlModifier);
        expectOnScreen(*window);
        QTest::keyClick(window.get(), Qt::Key_F9);
        expectOnScreen(*window);
        EXPECT_EQ(window->isSidebarShown(), screenHoldsSidebar);
    }
}

// The probe's case exists only in a program started for it by the test
// below, with a screen of its own: no other run lists it.
std::vector<bool> probedScreen() {
    const QByteArray holds = qgetenv(screenHoldsSidebarVariable);
    if (holds.isEmpty())
        return {};
    return {holds == "1"};
}

INSTANTIATE_TEST_SUITE_P(OwnScreen, WindowOnScreenProbe, ::testing::ValuesIn(probedScreen()));
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(WindowOnScreenProbe);

// The probe above on screens of the sizes that matter, each in a program of
// its own since a screen's size is fixed when the program starts. 960 wide
// has no room for the sidebar beside both panes.
TEST(WindowOnScreen, PanesThatWidenTheWindowKeepItOnTheScreen) {
    struct Screen {
        int width;
        int height;
        bool holdsSidebar;
    };
    const Screen screens[] = {
        {1024, 768, true}, {1280, 720, true}, {1366, 768, true}, {960, 720, false}};
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Side by side: each takes as long as the others.
    std::vector<std::unique_ptr<QProcess>> probes;
    for (const Screen& screen : screens) {
        const QString config = testsupport::writeFile(
            folder.filePath(QStringLiteral("%1x%2.json").arg(screen.width).arg(screen.height)),
            QStringLiteral("{\"screens\": [{\"name\": \"screen\", \"x\": 0, \"y\": 0, "
                           "\"width\": %1, \"height\": %2, \"logicalDpi\": 96, "
                           "\"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                .arg(screen.width)
                .arg(screen.height)
                .toUtf8());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                           QStringLiteral("offscreen:configfile=") + config);
        environment.insert(QString::fromLatin1(screenHoldsSidebarVariable),
                           screen.holdsSidebar ? QStringLiteral("1") : QStringLiteral("0"));
        auto probe = std::make_unique<QProcess>();
        probe->setProcessEnvironment(environment);
        probe->setProcessChannelMode(QProcess::MergedChannels);
        probe->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--gtest_filter=OwnScreen/WindowOnScreenProbe.*")});
        probes.push_back(std::move(probe));
    }
    for (size_t i = 0; i < probes.size(); ++i) {
        SCOPED_TRACE(testing::Message() << screens[i].width << "x" << screens[i].height);
        QProcess& probe = *probes[i];
        ASSERT_TRUE(probe.waitForFinished(int(testsupport::caseSeconds) * 1000));
        const QString output = QString::fromLocal8Bit(probe.readAll());
        EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit) << output.toStdString();
        EXPECT_EQ(probe.exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test.")))
            << output.toStdString();
    }
}

} // namespace
