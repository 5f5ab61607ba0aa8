// The pane from the keyboard alone: Tab to the rows and pills, the arrow keys,
// Space, Return and the menu keys; what screen readers read; cut texts.
#include "library_browser_fixture.h"

#include "library_browser/rule_list_model.h"
#include "library_browser/rule_row_delegate.h"
#include "support/tooltips.h"
#include "ui/focus_ring.h"
#include "ui/symbol_button.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QScrollArea>
#include <QToolTip>

class RuleKeysTest : public LibraryBrowserTest {
protected:
    void SetUp() override {
        LibraryBrowserTest::SetUp();
        alpha = makeProject("alpha", {{".cursor/rules/style.mdc", "---\ndescription: House\n---\n"},
                                      {".cursor/rules/solo.mdc.disabled", "solo"},
                                      {".claude/skills/pdf/SKILL.md", skill("pdf")},
                                      {".claude/skills/lint/SKILL.md", skill("lint")}});
        beta = makeProject("beta", {{".windsurf/rules/only.md", "only"}});
        open({alpha, beta});
        host->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.get(), testsupport::waitLimitMs));
    }
    static QWidget* focused() { return QApplication::focusWidget(); }
    // A key to whatever holds the focus, or to the open menu.
    static void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(static_cast<QWidget*>(nullptr), key, modifiers);
        settle();
    }
    static QMenu* openMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
    static QStringList texts(QMenu* menu) {
        QStringList out;
        for (QAction* action : menu->actions())
            out.append(action->isSeparator() ? QStringLiteral("-") : action->text());
        return out;
    }
    static QString currentTitle(RuleRowList* rows) {
        const int row = rows->currentRow();
        return row < 0 ? QString() : SkillLibrary::baseName(rows->rules().at(row));
    }
    QString alpha;
    QString beta;
};

TEST_F(RuleKeysTest, AProjectRowIsReachedByTabSwitchedWithSpaceAndItsMenuOpensWithShiftF10) {
    // From the pane's first control, Tab stops only where a ring shows.
    pane->refreshButton()->setFocus(Qt::TabFocusReason);
    QStringList stops;
    for (int i = 0; i < 20 && !qobject_cast<RuleRowList*>(focused()); ++i) {
        key(Qt::Key_Tab);
        ASSERT_TRUE(focused());
        EXPECT_FALSE(qobject_cast<QScrollArea*>(focused())) << "a scroller took the focus";
        EXPECT_TRUE(showsFocusRing(focused()));
        stops.append(QString::fromLatin1(focused()->metaObject()->className()));
    }
    EXPECT_EQ(stops, (QStringList{"FilterPill", "FilterPill", "FilterPill", "FilterPill",
                                  "FilterPill", "SymbolButton", "RuleRowList"}));
    RuleRowList* skills = projectRows(SkillType::claudeSkill);
    ASSERT_EQ(focused(), skills);
    EXPECT_EQ(currentTitle(skills), "lint");

    // Down goes along the rows and on into the next group.
    key(Qt::Key_Down);
    EXPECT_EQ(currentTitle(skills), "pdf");
    key(Qt::Key_Down);
    RuleRowList* cursor = projectRows(SkillType::cursorRule);
    ASSERT_EQ(focused(), cursor);
    EXPECT_EQ(currentTitle(cursor), "solo");
    key(Qt::Key_Up);
    EXPECT_EQ(focused(), skills);
    key(Qt::Key_Down);

    // Space switches the rule on; after the rescan the keyboard is still on it.
    key(Qt::Key_Space);
    EXPECT_TRUE(QFileInfo::exists(alpha + "/.cursor/rules/solo.mdc"));
    settle();
    EXPECT_EQ(focused(), cursor);
    EXPECT_EQ(currentTitle(cursor), "solo");
    EXPECT_TRUE(cursor->rules().at(cursor->currentRow()).isEnabled);

    // Shift+F10 opens the row's menu; its keys choose "Disable".
    key(Qt::Key_F10, Qt::ShiftModifier);
    QMenu* menu = openMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(texts(menu), (QStringList{"Open in Editor", "-", "Disable", "-",
                                        "Remove from Project", "Delete from All Projects"}));
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_FALSE(openMenu());
    EXPECT_TRUE(QFileInfo::exists(alpha + "/.cursor/rules/solo.mdc.disabled"));
    settle();
    EXPECT_EQ(focused(), cursor);

    // The Menu key opens it too; Escape closes it and leaves everything be.
    key(Qt::Key_Menu);
    ASSERT_TRUE(openMenu());
    key(Qt::Key_Escape);
    EXPECT_FALSE(openMenu());
    EXPECT_EQ(focused(), cursor);

    // Return opens the rule.
    key(Qt::Key_Return);
    ASSERT_TRUE(state->selectedFile());
    EXPECT_TRUE(state->selectedFile()->path().startsWith(alpha + "/.cursor/rules/solo.mdc"));
    EXPECT_TRUE(output.lines().isEmpty());
}

TEST_F(RuleKeysTest, FilterPillsTakeTheFocusAndTheKeys) {
    RuleFilterSection* filter = pane->filterSection();
    FilterPill* claude = filter->pill(SkillType::claudeSkill);
    pane->refreshButton()->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Tab);
    ASSERT_EQ(focused(), claude);
    EXPECT_TRUE(claude->isSelected());
    EXPECT_TRUE(showsFocusRing(claude));

    // Space and Return press the pill; the arrows go along the row.
    key(Qt::Key_Space);
    EXPECT_FALSE(claude->isSelected());
    EXPECT_FALSE(filter->selectedFilters().contains(SkillType::claudeSkill));
    EXPECT_TRUE(pane->projectGroup(SkillType::claudeSkill)->isHidden());
    key(Qt::Key_Return);
    EXPECT_TRUE(claude->isSelected());
    key(Qt::Key_Right);
    EXPECT_EQ(focused(), filter->pill(SkillType::cursorRule));
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    EXPECT_EQ(focused(), claude) << "the first pill is the end of the row";
    for (int i = 0; i < 4; ++i)
        key(Qt::Key_Right);
    EXPECT_EQ(focused(), filter->pill(SkillType::copilotInstruction));
    key(Qt::Key_Return);
    EXPECT_FALSE(filter->selectedFilters().contains(SkillType::copilotInstruction));

    // Next, the first group's chevron: Return closes and opens the group.
    RuleGroupSection* skills = pane->projectGroup(SkillType::claudeSkill);
    key(Qt::Key_Tab);
    ASSERT_EQ(focused(), skills->chevron());
    key(Qt::Key_Return);
    EXPECT_FALSE(skills->isExpanded());
    key(Qt::Key_Return);
    EXPECT_TRUE(skills->isExpanded());

    // Screen readers read the kind and whether it is on.
    EXPECT_EQ(claude->accessibleName(), "Claude Skill");
    EXPECT_TRUE(claude->isCheckable());
}

TEST_F(RuleKeysTest, ARightClickOpensTheSameMenuOnProjectAndLibraryRows) {
    RuleRowList* cursor = projectRows(SkillType::cursorRule);
    RuleRowList* library = libraryRows(SkillType::windsurfRule);
    for (RuleRowList* rows : {cursor, library}) {
        const QPoint pos = rows->rowRect(0).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, rows->viewport()->mapToGlobal(pos));
        QApplication::sendEvent(rows->viewport(), &event);
        QMenu* menu = openMenu();
        ASSERT_TRUE(menu);
        EXPECT_EQ(texts(menu), menuTexts(rows, 0));
        menu->close();
        settle();
    }
    // Between the rows there is no row, and no menu.
    const QPoint gap(cursor->rowRect(1).center().x(), cursor->rowRect(1).top() - 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, gap, cursor->viewport()->mapToGlobal(gap));
    QApplication::sendEvent(cursor->viewport(), &event);
    EXPECT_FALSE(openMenu());
}

TEST_F(RuleKeysTest, ScreenReadersGetTheNameKindAndState) {
    RuleRowList* cursor = projectRows(SkillType::cursorRule);
    const QModelIndex solo = cursor->ruleModel()->index(cursor->rowTitled("solo"));
    const QModelIndex style = cursor->ruleModel()->index(cursor->rowTitled("style"));
    EXPECT_EQ(solo.data(Qt::AccessibleTextRole).toString(), "solo");
    EXPECT_EQ(solo.data(Qt::AccessibleDescriptionRole).toString(), "Cursor Rule, disabled");
    EXPECT_EQ(style.data(Qt::AccessibleDescriptionRole).toString(), "Cursor Rule");
    const QModelIndex only = libraryRows(SkillType::windsurfRule)->ruleModel()->index(0);
    EXPECT_EQ(only.data(Qt::AccessibleTextRole).toString(), "only");
    EXPECT_EQ(only.data(Qt::AccessibleDescriptionRole).toString(), "Windsurf Rule");
    EXPECT_EQ(cursor->accessibleName(), ".cursor/rules");

    // What the accessibility layer hands on.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(cursor);
    ASSERT_TRUE(list);
    QStringList names;
    QHash<QString, QAccessible::State> states;
    for (int i = 0; i < list->childCount(); ++i) {
        const QString name = list->child(i)->text(QAccessible::Name);
        names.append(name);
        states.insert(name, list->child(i)->state());
    }
    EXPECT_TRUE(names.contains("solo")) << names.join(", ").toStdString();
    EXPECT_TRUE(names.contains("style"));
    // A project row is a switch: checked while its rule is on.
    EXPECT_TRUE(states.value("solo").checkable);
    EXPECT_FALSE(states.value("solo").checked);
    EXPECT_TRUE(states.value("style").checkable);
    EXPECT_TRUE(states.value("style").checked);
    // A library row has no switch.
    QAccessibleInterface* library =
        QAccessible::queryAccessibleInterface(libraryRows(SkillType::windsurfRule));
    ASSERT_TRUE(library && library->childCount() > 0);
    EXPECT_FALSE(library->child(0)->state().checkable);
}

TEST_F(RuleKeysTest, ATitleThatFitsIsWholeAndACutOneShowsWholeInItsTooltip) {
    const QString longName = "release-notes-for-every-service-in-the-monorepo-and-its-friends";
    testsupport::writeFile(personal(longName + "/SKILL.md"), skill(longName.toUtf8()));
    testsupport::writeFile(personal("release-notes/SKILL.md"),
                           skill("release-notes", "Drafts release notes"));
    pane->refreshRules();
    settle();
    RuleRowList* skills = libraryRows(SkillType::claudeSkill);
    RuleRowDelegate* delegate = skills->rowDelegate();
    const int fits = skills->rowTitled("release-notes");
    const int cut = skills->rowTitled(longName);
    ASSERT_GE(fits, 0);
    ASSERT_GE(cut, 0);
    // Whole, with the pointer away and over it (when the row shows its buttons).
    for (bool hovered : {false, true}) {
        const auto shown = delegate->texts(skills->rules()[fits], skills->rowRect(fits), hovered);
        EXPECT_EQ(shown.title, "release-notes");
        EXPECT_EQ(shown.description, "Drafts release notes");
        EXPECT_FALSE(shown.cut);
    }
    EXPECT_EQ(skills->rowToolTip(fits), "");

    const auto shown = delegate->texts(skills->rules()[cut], skills->rowRect(cut), false);
    EXPECT_TRUE(shown.cut);
    EXPECT_TRUE(shown.title.endsWith(u'\u2026')) << shown.title.toStdString();
    EXPECT_EQ(skills->rowToolTip(cut), longName);

    // The pointer's tooltip says the same.
    const QPoint pos = skills->rowRect(cut).center() - QPoint(40, 0);
    QHelpEvent help(QEvent::ToolTip, pos, skills->viewport()->mapToGlobal(pos));
    QApplication::sendEvent(skills->viewport(), &help);
    EXPECT_EQ(QToolTip::text(), longName);
    QToolTip::hideText();
}

// A rule whose description runs to a megabyte shows in a tooltip that stands
// within the screen, the rule's name on its first line and an ellipsis line
// for what does not fit.
TEST_F(RuleKeysTest, ATooltipOfAMegabyteDescriptionStaysOnTheScreenUnderTheRulesName) {
    QByteArray description;
    while (description.size() < 1024 * 1024)
        description += "drafts the release notes of every service ";
    testsupport::writeFile(personal("release-notes/SKILL.md"), skill("release-notes", description));
    pane->refreshRules();
    settle();
    RuleRowList* skills = libraryRows(SkillType::claudeSkill);
    const int cut = skills->rowTitled("release-notes");
    ASSERT_GE(cut, 0);

    const QPoint pos = skills->rowRect(cut).center() - QPoint(40, 0);
    const testsupport::ShownTip tip = testsupport::tipShownAt(skills->viewport(), pos);
    ASSERT_FALSE(tip.text.isEmpty());
    const QRect screen = skills->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(tip.geometry))
        << "a tooltip " << tip.geometry.width() << " x " << tip.geometry.height() << " at "
        << tip.geometry.y() << " on a screen " << screen.width() << " x " << screen.height();
    const QStringList lines = testsupport::tooltipReads(tip.text).split(u'\n');
    EXPECT_EQ(lines.first().toStdString(), "release-notes");
    EXPECT_EQ(lines.last().toStdString(), "…");
}

// A long description shows its beginning on the row's line, cut with an
// ellipsis, and the row lays out no more of it than the line holds: the pane
// paints its rows as the window starts and at every change. A letter under
// thousands of accents is one character as far as Qt is concerned, which it
// would shape at a cost that grows with the square of its length.
TEST_F(RuleKeysTest, ALongDescriptionShowsItsBeginningOnTheRowsLine) {
    QString words;
    while (words.size() < 1000 * 1000)
        words += QStringLiteral("drafts the release notes of every service ");
    struct Case {
        const char* name;
        QString description;
    };
    // The short letter under its accents first: a row that lays all of it
    // out says so while that takes seconds, not hours.
    const Case cases[] = {
        {"a letter under 10,000 accents", u'a' + QString(9999, QChar(0x0301))},
        {"a megabyte of words", words.trimmed()},
        {"a letter under a megabyte of accents", u'a' + QString(999999, QChar(0x0301))},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        testsupport::writeFile(personal("release-notes/SKILL.md"),
                               skill("release-notes", each.description.toUtf8()));
        pane->refreshRules();
        settle();
        RuleRowList* skills = libraryRows(SkillType::claudeSkill);
        const int row = skills->rowTitled("release-notes");
        ASSERT_GE(row, 0);
        ASSERT_EQ(skills->rules()[row].description, each.description);
        const QRect rect = skills->rowRect(row);
        for (const bool hovered : {false, true}) {
            const auto shown = skills->rowDelegate()->texts(skills->rules()[row], rect, hovered);
            // Written text takes more than a pixel a character.
            ASSERT_LE(shown.description.size(), std::max(rect.width(), 128) + 1)
                << shown.description.size() << " characters on a row " << rect.width()
                << " pixels wide";
            EXPECT_TRUE(shown.cut);
            ASSERT_TRUE(shown.description.endsWith(u'…'));
            EXPECT_TRUE(each.description.startsWith(shown.description.chopped(1)));
            EXPECT_GT(shown.description.size(), 1);
        }
        EXPECT_FALSE(skills->grab().isNull());
        EXPECT_EQ(skills->rowToolTip(row), "release-notes\n" + each.description);
    }
}

// A rule's name and description come from its file: its tooltip shows them as
// written, never as markup.
TEST_F(RuleKeysTest, ACutRowsTooltipShowsItsTextsAsWritten) {
    const QByteArray name = "<img src=x>release-notes-for-every-service-in-the-monorepo";
    const QByteArray description = "<img src=x> drafts <b>release</b> notes &amp; more";
    testsupport::writeFile(personal(QString::fromUtf8(name) + "/SKILL.md"),
                           skill(name, description));
    pane->refreshRules();
    settle();
    RuleRowList* skills = libraryRows(SkillType::claudeSkill);
    const int cut = skills->rowTitled(QString::fromUtf8(name));
    ASSERT_GE(cut, 0);
    const QString written = QString::fromUtf8(name + "\n" + description);
    ASSERT_EQ(skills->rowToolTip(cut), written);

    const QPoint pos = skills->rowRect(cut).center() - QPoint(40, 0);
    QHelpEvent help(QEvent::ToolTip, pos, skills->viewport()->mapToGlobal(pos));
    QApplication::sendEvent(skills->viewport(), &help);
    EXPECT_EQ(testsupport::tooltipReads(QToolTip::text()).toStdString(), written.toStdString());
    QToolTip::hideText();
}
