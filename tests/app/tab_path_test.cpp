// The keyboard's way round the main window: Tab and Ctrl+Tab through every
// pane, the inspector's place among them.
#include "app/content_view.h"
#include "app/panel_hooks.h"
#include "editor/editor_view.h"
#include "inspector_views/inspector_view.h"
#include "sidebar/project_sidebar_view.h"
#include "workspace/editor_state.h"
#include "workspace/view_flags.h"

#include "app/app_fixture.h"

#include <QPointer>
#include <QScrollArea>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <functional>

namespace {

using TabPathTest = AppFixture;

// Every pane on the way, both ways, with the editor's text raw, in the section
// form and in the skill form, and the inspector and the library shown or not:
// a whole round of Tab from the toolbar (Ctrl+Tab where a text control keeps
// Tab) meets the toolbar, the sidebar, the editor, the inspector exactly once
// between the editor and the library when it shows and never when it is
// hidden, then the library; Shift+Tab (Ctrl+Shift+Tab) goes the same round
// backwards. From the inspector, Ctrl+Tab and Ctrl+Shift+Tab leave as Tab and
// Shift+Tab do. Nothing is typed.
TEST_F(TabPathTest, TheInspectorStandsBetweenTheEditorAndTheLibrary) {
    const QString root = makeProject(QStringLiteral("app"), {});
    const QByteArray memory = "# A\n\nalpha\n\n## B\n\nbeta\n";
    const QByteArray skill = "---\nname: review\ndescription: Reviews a change.\n---\n\n# Review\n";
    testsupport::writeFile(root + QStringLiteral("/CLAUDE.md"), memory);
    testsupport::writeFile(root + QStringLiteral("/.claude/skills/review/SKILL.md"), skill);
    ContentView window(appPanelFactories());
    window.resize(1366, 768);
    window.state()->addProject(QUrl::fromLocalFile(root));
    ASSERT_TRUE(showActive(&window));
    auto* inspector = qobject_cast<InspectorView*>(window.inspectorView());
    ASSERT_NE(inspector, nullptr);
    QWidget* body = inspector->scrollArea();

    struct Case {
        const char* name;
        QString file;
        EditorMode mode;
    };
    const QList<Case> cases{{"raw", QStringLiteral("CLAUDE.md"), EditorMode::raw},
                            {"section form", QStringLiteral("CLAUDE.md"), EditorMode::form},
                            {"skill form", QStringLiteral("SKILL.md"), EditorMode::form}};
    QList<QWidget*> places{window.findChild<QToolBar*>(), window.sidebar(), window.editorView(),
                           window.inspectorView(), window.skillLibraryView()};
    const auto place = [&](const QWidget* widget) {
        for (qsizetype i = 0; i < places.size(); ++i) {
            if (places[i]->isAncestorOf(widget))
                return i;
        }
        return places.size();
    };
    // Text controls of the editor keep Tab (the raw editor) or pass it on (the
    // forms); Ctrl+Tab leaves every one of them.
    const auto keeps = [&](const QWidget* widget) {
        return window.editorView()->isAncestorOf(widget) &&
               (widget->inherits("QPlainTextEdit") || widget->inherits("QTextEdit") ||
                widget->inherits("QLineEdit"));
    };
    const auto step = [&](bool next) {
        QWidget* focus = QApplication::focusWidget();
        Qt::KeyboardModifiers modifiers = next ? Qt::NoModifier : Qt::ShiftModifier;
        if (keeps(focus))
            modifiers |= Qt::ControlModifier;
        QTest::keyClick(focus, Qt::Key_Tab, modifiers);
        return QApplication::focusWidget();
    };

    for (const Case& each : cases) {
        window.state()->openFile(*findItem(*window.state(), each.file));
        window.editorView()->chooseMode(each.mode);
        for (const bool inspectorShown : {true, false}) {
            for (const bool libraryShown : {true, false}) {
                SCOPED_TRACE(std::string(each.name) + (inspectorShown ? ", inspector" : "") +
                             (libraryShown ? ", library" : ""));
                window.viewFlags()->setShowInspector(inspectorShown);
                window.viewFlags()->setShowSkillLibrary(libraryShown);
                QTest::qWait(0);
                QWidget* first = window.newMenuButton();
                first->setFocus(Qt::TabFocusReason);
                QList<QWidget*> forward{first};
                bool round = false;
                for (int i = 0; i < 400 && !round; ++i) {
                    QWidget* now = step(true);
                    round = now == first;
                    if (!round) {
                        ASSERT_FALSE(forward.contains(now)) << "Tab is stuck or went round";
                        forward.append(now);
                    }
                }
                ASSERT_TRUE(round) << "no way back to the toolbar";
                EXPECT_EQ(forward.count(body), inspectorShown ? 1 : 0);
                for (qsizetype i = 1; i < forward.size(); ++i)
                    EXPECT_LE(place(forward[i - 1]), place(forward[i]))
                        << forward[i]->metaObject()->className() << " after "
                        << forward[i - 1]->metaObject()->className();
                for (const qsizetype i : {0, 1, 2})
                    EXPECT_TRUE(std::any_of(forward.begin(), forward.end(),
                                            [&](const QWidget* w) { return place(w) == i; }))
                        << "nothing reached in place " << i;
                EXPECT_EQ(std::any_of(forward.begin(), forward.end(),
                                      [&](const QWidget* w) { return place(w) == 4; }),
                          libraryShown);
                if (inspectorShown) {
                    const qsizetype at = forward.indexOf(body);
                    ASSERT_GT(at, 0);
                    EXPECT_EQ(place(forward[at - 1]), 2);
                    QWidget* after = forward.value(at + 1, first);
                    // Ctrl+Tab and Ctrl+Shift+Tab leave it as Tab and Shift+Tab do.
                    body->setFocus(Qt::TabFocusReason);
                    QTest::keyClick(body, Qt::Key_Tab, Qt::ControlModifier);
                    EXPECT_EQ(QApplication::focusWidget(), after);
                    body->setFocus(Qt::TabFocusReason);
                    QTest::keyClick(body, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
                    EXPECT_EQ(QApplication::focusWidget(), forward[at - 1]);
                }

                QList<QWidget*> backward{first};
                first->setFocus(Qt::TabFocusReason);
                for (int i = 0; i < forward.size(); ++i) {
                    QWidget* now = step(false);
                    if (now == first)
                        break;
                    backward.prepend(now);
                }
                backward.prepend(first);
                backward.removeLast();
                EXPECT_EQ(backward, forward);
            }
        }
    }
    EXPECT_EQ(window.state()->editorContent(), QString::fromUtf8(skill));
    EXPECT_FALSE(window.state()->hasUnsavedChanges());
}

// The inspector's body holds the focus when the open file closes, by a second
// choice of its row or with its project: the body gives way to the "No File"
// placeholder, which takes no focus, and the focus moves on to where Tab from
// the body goes (the library, or round to the toolbar), as it does when a pane
// hides. It is never left on a page that cannot show it, and Tab goes round
// the window from there and back.
TEST_F(TabPathTest, ClosingTheFileFromTheInspectorMovesTheFocusOnAlongThePath) {
    const QString root = makeProject(QStringLiteral("app"), {QStringLiteral("CLAUDE.md")});
    ContentView window(appPanelFactories());
    window.resize(1366, 768);
    ASSERT_TRUE(showActive(&window));
    EditorState* state = window.state();
    auto* inspector = qobject_cast<InspectorView*>(window.inspectorView());
    ASSERT_NE(inspector, nullptr);
    QWidget* body = inspector->scrollArea();
    const auto memory = [&] { return *findItem(*state, QStringLiteral("CLAUDE.md")); };

    struct Way {
        const char* name;
        std::function<void()> close;
    };
    const QList<Way> ways{
        {"its row chosen again", [&] { state->selectFile(memory()); }},
        {"its project removed", [&] { state->removeProject(state->projects().first()); }},
    };
    for (const Way& way : ways) {
        for (const bool libraryShown : {true, false}) {
            SCOPED_TRACE(std::string(way.name) + (libraryShown ? ", library" : ""));
            if (state->projects().isEmpty())
                state->addProject(QUrl::fromLocalFile(root));
            state->openFile(memory());
            window.viewFlags()->setShowInspector(true);
            window.viewFlags()->setShowSkillLibrary(libraryShown);
            ASSERT_TRUE(testsupport::waitUntil(
                [&] { return !inspector->showsPlaceholder() && body->isVisible(); }));
            body->setFocus(Qt::TabFocusReason);
            QTest::keyClick(body, Qt::Key_Tab);
            const QPointer<QWidget> next = QApplication::focusWidget();
            ASSERT_NE(next, body);
            body->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), body);

            way.close();
            ASSERT_TRUE(testsupport::waitUntil([&] { return inspector->showsPlaceholder(); }));
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            const std::string name = focus->metaObject()->className();
            EXPECT_TRUE(focus->isVisible()) << name;
            EXPECT_EQ(focus->focusPolicy() & Qt::TabFocus, Qt::TabFocus) << name;
            EXPECT_EQ(focus, next.data()) << name;

            QList<QWidget*> round{focus};
            for (int i = 0; i < 400; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QWidget* now = QApplication::focusWidget();
                if (now == focus)
                    break;
                if (round.contains(now)) {
                    ADD_FAILURE() << "Tab is stuck or went round without "
                                  << focus->metaObject()->className();
                    break;
                }
                EXPECT_TRUE(now->isVisible()) << now->metaObject()->className();
                round.append(now);
            }
            EXPECT_EQ(QApplication::focusWidget(), focus) << "no way back";
            EXPECT_GT(round.size(), 2);
            EXPECT_FALSE(std::any_of(round.begin(), round.end(),
                                     [&](const QWidget* w) { return inspector->isAncestorOf(w); }));
        }
    }
}

} // namespace
