// The pane's sections and states: filters, search, groups, counts, the
// lifecycle of showing and hiding, and choosing a row.
#include "library_browser_fixture.h"

#include "ui/capsule_button.h"
#include "ui/elided_label.h"
#include "ui/sideways_scroller.h"
#include "ui/symbol_button.h"

#include "support/wheel.h"

#include <QAction>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>

// Fixture whose projects are built only when a test calls openTwoProjects, so other tests can open
// their own set.
class SkillLibraryViewTest : public LibraryBrowserTest {
protected:
    // alpha has two Cursor rules, a Windsurf workflow and a Claude skill. beta has its own
    // style.mdc and a Copilot instruction. A personal notes skill is added too. Both style
    // descriptions contain "house", which the search relies on.
    void openTwoProjects() {
        alpha = makeProject("alpha",
                            {{".cursor/rules/style.mdc", "---\ndescription: House style\n---\n"},
                             {".cursor/rules/api.mdc", "api"},
                             {".windsurf/workflows/deploy.md", "deploy"},
                             {".claude/skills/review/SKILL.md", skill("review")}});
        beta = makeProject(
            "beta", {{".cursor/rules/style.mdc", "---\ndescription: Beta house rules\n---\n"},
                     {".github/instructions/react.instructions.md", "react"}});
        testsupport::writeFile(personal("notes/SKILL.md"), skill("notes", "Meeting notes"));
        open({alpha, beta});
    }
    QString alpha;
    QString beta;
};

// Checks that the pills, the search and the groups act on both sections at once, and which counts
// change as they do.
TEST_F(SkillLibraryViewTest, FiltersSearchAndGroupsShareOneSelection) {
    openTwoProjects();
    // Pills count the project's rules of each kind; none shows no number.
    RuleFilterSection* filter = pane->filterSection();
    // The pills count alpha's own rules. Windsurf shows no number because alpha has only a
    // Windsurf workflow, which is a kind of its own.
    EXPECT_EQ(filter->pill(SkillType::cursorRule)->labelText(), "Cursor 2");
    EXPECT_EQ(filter->pill(SkillType::claudeSkill)->labelText(), "Claude 1");
    EXPECT_EQ(filter->pill(SkillType::windsurfRule)->labelText(), "Windsurf");
    // The Copilot pill is checked through its tooltip, which gives the kind's full name.
    EXPECT_EQ(filter->pill(SkillType::copilotInstruction)->toolTip(), "Copilot Path Instruction");

    // Groups stand in kind order, whatever the names.
    EXPECT_EQ(shownGroups(false), (QList<SkillType>{SkillType::claudeSkill, SkillType::cursorRule,
                                                    SkillType::windsurfWorkflow}));
    // Rows in a group are listed by title, so api comes before style.
    EXPECT_EQ(titles(projectRows(SkillType::cursorRule)), (QStringList{"api", "style"}));
    EXPECT_EQ(pane->projectGroup(SkillType::cursorRule)->countText(), "2");
    // alpha's four files: two Cursor rules, one workflow and one skill.
    EXPECT_EQ(pane->projectCountBadge()->text(), "4");
    // style.mdc is in both projects: one library row, one in the total.
    EXPECT_EQ(shownGroups(true),
              (QList<SkillType>{SkillType::claudeSkill, SkillType::cursorRule,
                                SkillType::windsurfWorkflow, SkillType::copilotInstruction}));
    // The library lists the personal notes skill beside alpha's review skill.
    EXPECT_EQ(titles(libraryRows(SkillType::claudeSkill)), (QStringList{"notes", "review"}));
    // Six counts notes, review, style once, api, deploy and react.
    EXPECT_EQ(pane->libraryCountBadge()->text(), "6 rules");
    EXPECT_EQ(pane->totalBadge()->text(), "6 rules");

    // One pill press filters both sections; the total stays.
    filter->pill(SkillType::cursorRule)->click();
    settle();
    // One click on a selected pill deselects it, while its count stays on the label.
    EXPECT_FALSE(filter->pill(SkillType::cursorRule)->isSelected());
    EXPECT_EQ(filter->pill(SkillType::cursorRule)->labelText(), "Cursor 2");
    EXPECT_TRUE(pane->projectGroup(SkillType::cursorRule)->isHidden());
    EXPECT_TRUE(pane->libraryGroup(SkillType::cursorRule)->isHidden());
    // The total badge ignores filters and keeps counting every library rule.
    EXPECT_EQ(pane->totalBadge()->text(), "6 rules");

    // The search reads names and descriptions, in both sections, at every keystroke.
    filter->pill(SkillType::cursorRule)->click();
    // The click above turned Cursor back on before the search is typed.
    settle();
    // keyClicks types one key at a time, and uppercase HOUSE still matches the lowercase text in
    // both descriptions.
    QTest::keyClicks(pane->searchField(), "HOUSE");
    EXPECT_EQ(titles(projectRows(SkillType::cursorRule)), QStringList{"style"});
    EXPECT_EQ(shownGroups(false), QList<SkillType>{SkillType::cursorRule});
    EXPECT_EQ(shownGroups(true), QList<SkillType>{SkillType::cursorRule});
    // Both style files match but share one library row, so the badge reads "1 rule".
    EXPECT_EQ(pane->libraryCountBadge()->text(), "1 rule");
    // The library's row is the copy Add to Project would bring: beta's.
    ASSERT_EQ(libraryRows(SkillType::cursorRule)->rowCount(), 1);
    EXPECT_EQ(libraryRows(SkillType::cursorRule)->rules()[0].description, "Beta house rules");
    EXPECT_FALSE(pane->clearSearchButton()->isHidden());

    // Nothing found: both empty states, no section badges, the total unchanged.
    pane->searchField()->setText("zzz");
    // With "zzz" nothing matches. Each section shows its empty state and hides its own badge.
    EXPECT_FALSE(pane->projectEmptyState()->isHidden());
    EXPECT_TRUE(pane->projectCountBadge()->isHidden());
    EXPECT_FALSE(pane->libraryEmptyState()->isHidden());
    EXPECT_TRUE(pane->libraryCountBadge()->isHidden());
    EXPECT_EQ(pane->totalBadge()->text(), "6 rules");

    // The clear button empties the field and then hides itself.
    pane->clearSearchButton()->click();
    EXPECT_EQ(pane->searchField()->text(), "");
    EXPECT_TRUE(pane->clearSearchButton()->isHidden());

    // Every kind off: both sections empty alike.
    for (SkillType type : allSkillTypes())
        filter->pill(type)->click();
    // After every pill is clicked off no project group shows, and the library shows its empty
    // state as it would for a search with no match.
    settle();
    EXPECT_TRUE(shownGroups(false).isEmpty());
    EXPECT_FALSE(pane->libraryEmptyState()->isHidden());
    EXPECT_EQ(pane->totalBadge()->text(), "6 rules");
}

// Counts with a noun read as words; bare counts keep their width as they change.
TEST_F(SkillLibraryViewTest, CountsReadAsWordsInDigitsOfOneWidth) {
    // One project with a single rule: the noun becomes singular and the group's bare count is "1".
    open({makeProject("solo", {{".cursor/rules/style.mdc", "style"}})});
    EXPECT_EQ(pane->libraryCountBadge()->text(), "1 rule");
    EXPECT_EQ(pane->totalBadge()->text(), "1 rule");
    EXPECT_EQ(pane->projectGroup(SkillType::cursorRule)->countText(), "1");

    // A standalone pill, and a badge built with the font of the group's own badge, are measured
    // away from the pane, so changing their counts leaves the pane alone.
    FilterPill pill(SkillType::cursorRule);
    QList<CountBadge*> badges = pane->projectGroup(SkillType::cursorRule)
                                    ->findChildren<CountBadge*>(Qt::FindChildrenRecursively);
    ASSERT_EQ(badges.size(), 1);
    CountBadge badge(badges[0]->font(), NamedColor::primary);
    QList<int> pillWidths;
    QList<int> badgeWidths;
    // The count runs through 10, 21, 32 up to 98, nine two-digit numbers. Equal widths mean every
    // digit takes the same width.
    for (int count = 10; count <= 99; count += 11) {
        pill.setCount(count);
        badge.setText(QString::number(count));
        pillWidths.append(pill.sizeHint().width());
        badgeWidths.append(badge.sizeHint().width());
    }
    // Every width must equal the first; one odd width fails the list comparison.
    EXPECT_EQ(pillWidths, QList<int>(pillWidths.size(), pillWidths[0]));
    EXPECT_EQ(badgeWidths, QList<int>(badgeWidths.size(), badgeWidths[0]));
}

// The filter selection belongs to the pane's filter section. It emits only on real changes and
// stays set across hiding and showing.
TEST_F(SkillLibraryViewTest, TheFiltersAreThePanesAndOutliveHidingIt) {
    openTwoProjects();
    RuleFilterSection* filter = pane->filterSection();
    // Every kind is selected when the pane first opens.
    EXPECT_EQ(filter->selectedFilters(), SkillLibrary::allKinds());
    QSignalSpy changes(filter, &RuleFilterSection::selectedFiltersChanged);
    filter->setSelectedFilters(SkillLibrary::allKinds());
    EXPECT_EQ(changes.count(), 0) << "an equal value is stored silently";
    // One pill click emits exactly one change and removes Cursor from the selection.
    filter->pill(SkillType::cursorRule)->click();
    EXPECT_EQ(changes.count(), 1);
    EXPECT_FALSE(filter->selectedFilters().contains(SkillType::cursorRule));

    // Shown again, the pane starts its search afresh but keeps the filters.
    pane->hide();
    pane->show();
    settle();
    EXPECT_FALSE(filter->selectedFilters().contains(SkillType::cursorRule));
    EXPECT_FALSE(filter->pill(SkillType::cursorRule)->isSelected());
    EXPECT_TRUE(pane->projectGroup(SkillType::cursorRule)->isHidden());
}

// The pills are wider than the pane: a plain wheel over them moves them
// sideways, not the pane up and down; the row itself takes no Tab stop.
TEST_F(SkillLibraryViewTest, AVerticalWheelScrollsTheFilterPillsSideways) {
    openTwoProjects();
    RuleFilterSection* filter = pane->filterSection();
    // The pill row is a SidewaysScroller; its horizontal bar needs room to move, or the test has
    // nothing to check.
    SidewaysScroller* strip = filter->pillRow();
    EXPECT_EQ(strip->focusPolicy(), Qt::NoFocus);
    QScrollBar* bar = strip->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the pills fit: nothing to scroll";
    const int paneScroll = pane->scrollArea()->verticalScrollBar()->value();
    // -120 is one wheel notch downward. Turned over a pill rather than the strip, it must still
    // move the strip's bar right.
    testsupport::turnWheel(filter->pill(SkillType::claudeSkill), -120);
    EXPECT_GT(bar->value(), 0);
    // Up to 20 notches over the strip's viewport, stopping once the bar reaches its end; the cap
    // ends the loop if it never does.
    for (int notch = 0; notch < 20 && bar->value() < bar->maximum(); ++notch)
        testsupport::turnWheel(strip->viewport(), -120);
    EXPECT_EQ(bar->value(), bar->maximum());
    // The pane's vertical bar is unchanged, so the wheel went to the strip and not to the pane.
    EXPECT_EQ(pane->scrollArea()->verticalScrollBar()->value(), paneScroll);
    // Notches upward over the last pill bring the bar back to its start.
    for (int notch = 0; notch < 20 && bar->value() > 0; ++notch)
        testsupport::turnWheel(filter->pill(SkillType::copilotInstruction), 120);
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(SkillLibraryViewTest, WithoutProjectsOnlySearchLibraryAndFooterShow) {
    // Opening with no projects at all.
    open({});
    // The filter section counts as not showing whether it is hidden itself or sits inside a hidden
    // parent.
    EXPECT_TRUE(pane->filterSection()->isHidden() || !pane->filterSection()->isVisibleTo(pane));
    EXPECT_FALSE(pane->projectSection()->isVisibleTo(pane));
    EXPECT_TRUE(pane->searchField()->isVisibleTo(pane));
    EXPECT_FALSE(pane->libraryEmptyState()->isHidden());
    EXPECT_EQ(pane->totalBadge()->text(), "0 rules");
    // "Create New Rule" waits for the window's new-skill sheet.
    EXPECT_FALSE(pane->createNewRuleButton()->isEnabled());
    // An action added to the pane enables the button; disabling the action disables the button
    // again.
    QAction newSkill("New skill...");
    pane->addAction(&newSkill);
    EXPECT_TRUE(pane->createNewRuleButton()->isEnabled());
    // Without a project, pressing the button asks for the new-skill wizard with no target folder.
    pane->createNewRuleButton()->click();
    EXPECT_TRUE(flags.showNewSkillWizard());
    EXPECT_FALSE(flags.wizardTargetFolder());
    newSkill.setEnabled(false);
    EXPECT_FALSE(pane->createNewRuleButton()->isEnabled());
    pane->removeAction(&newSkill);
}

TEST_F(SkillLibraryViewTest, LoadingShowsInPlaceOfTheLibrary) {
    openTwoProjects();
    // While loading, the loading state replaces the library. The empty state and the groups'
    // container are hidden too.
    state->skillLibrary()->setIsLoading(true);
    settle();
    EXPECT_FALSE(pane->libraryLoadingState()->isHidden());
    EXPECT_TRUE(pane->libraryEmptyState()->isHidden());
    EXPECT_TRUE(pane->libraryGroup(SkillType::cursorRule)->parentWidget()->isHidden());
    state->skillLibrary()->setIsLoading(false);
    settle();
    EXPECT_TRUE(pane->libraryLoadingState()->isHidden());
}

TEST_F(SkillLibraryViewTest, ShowingAgainClearsTheSearchAndRescans) {
    openTwoProjects();
    // A search and a collapsed group that showing the pane again must undo.
    pane->searchField()->setText("style");
    pane->projectGroup(SkillType::cursorRule)->setExpanded(false);
    // A rule written while the pane is hidden shows once it is shown again.
    pane->hide();
    testsupport::writeFile(alpha + "/.cursor/rules/new.mdc", "new");
    pane->show();
    // The search and the group's expansion reset as soon as the pane shows. The file written while
    // hidden appears only after settle().
    EXPECT_EQ(pane->searchField()->text(), "");
    EXPECT_TRUE(pane->projectGroup(SkillType::cursorRule)->isExpanded());
    settle();
    EXPECT_EQ(titles(projectRows(SkillType::cursorRule)), (QStringList{"api", "new", "style"}));

    // Another current project is scanned when it becomes current.
    testsupport::writeFile(beta + "/.cursor/rules/late.mdc", "late");
    // Making beta current scans it, so late.mdc, written just before, is listed.
    state->setActiveProject(project(1));
    settle();
    EXPECT_EQ(pane->projectNameLabel()->text(), "beta");
    EXPECT_EQ(titles(projectRows(SkillType::cursorRule)), (QStringList{"late", "style"}));
}

// Choosing a row opens its file. Unsaved edits are asked about first, and a row from another
// project or the personal library opens its own path.
TEST_F(SkillLibraryViewTest, ChoosingARowAsksAboutUnsavedEditsAndReloadsTheOpenFile) {
    openTwoProjects();
    RuleRowList* rows = projectRows(SkillType::cursorRule);
    const int style = rows->rowTitled("style");
    // Clicking a row with no edits pending opens its file without asking.
    click(rows, rows->rowRect(style).center());
    ASSERT_TRUE(state->selectedFile());
    EXPECT_EQ(state->selectedFile()->path(), alpha + "/.cursor/rules/style.mdc");
    EXPECT_TRUE(unsavedQuestions.isEmpty());

    // Edited: Cancel keeps everything; Don't Save reloads the same file.
    state->updateContent("edited");
    // With unsaved edits, choosing api asks about style.mdc. The default answer keeps both the
    // edits and the old selection.
    click(rows, rows->rowRect(rows->rowTitled("api")).center());
    EXPECT_EQ(unsavedQuestions, QStringList{"style.mdc"});
    EXPECT_EQ(state->selectedFile()->path(), alpha + "/.cursor/rules/style.mdc");
    EXPECT_EQ(state->editorContent(), "edited");
    // Don't Save, then clicking the same row again, reloads style.mdc from disk and drops the
    // edits.
    unsavedAnswer = UnsavedChangesAnswer::dontSave;
    click(rows, rows->rowRect(style).center());
    ASSERT_TRUE(state->selectedFile());
    EXPECT_EQ(state->editorContent(), "---\ndescription: House style\n---\n");

    // A library row of the other project opens there; a personal skill under home.
    RuleRowList* copilot = libraryRows(SkillType::copilotInstruction);
    // Copilot's row 0 is beta's react instruction. It opens from beta's folder even though alpha
    // is current.
    click(copilot, copilot->rowRect(0).center());
    EXPECT_EQ(state->selectedFile()->path(), beta + "/.github/instructions/react.instructions.md");
    RuleRowList* skills = libraryRows(SkillType::claudeSkill);
    click(skills, skills->rowRect(skills->rowTitled("notes")).center());
    EXPECT_EQ(state->selectedFile()->path(), personal("notes/SKILL.md"));
}

// Refresh rescans both sections and keeps a group the user collapsed. The refreshing flag turns on
// at the click and back off afterwards.
TEST_F(SkillLibraryViewTest, RefreshRescansTheLibraryAndTheProjectAndTurnsBack) {
    openTwoProjects();
    testsupport::writeFile(personal("late/SKILL.md"), skill("late"));
    testsupport::writeFile(alpha + "/.windsurf/rules/late.md", "late");
    // A group closed by the user stays closed across the rescan.
    pane->libraryGroup(SkillType::claudeSkill)->setExpanded(false);
    pane->refreshButton()->click();
    // The refreshing flag is already set straight after the click, before settle() lets the scans
    // finish.
    EXPECT_TRUE(pane->isRefreshing());
    settle();
    EXPECT_EQ(titles(projectRows(SkillType::windsurfRule)), QStringList{"late"});
    EXPECT_GE(libraryRows(SkillType::claudeSkill)->rowTitled("late"), 0);
    // The personal skill group stays collapsed even though the rescan added a row to it.
    EXPECT_FALSE(pane->libraryGroup(SkillType::claudeSkill)->isExpanded());
    EXPECT_TRUE(testsupport::waitUntil([this] { return !pane->isRefreshing(); }));
}
