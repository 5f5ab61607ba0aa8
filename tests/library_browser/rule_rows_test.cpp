// The row actions with their confirmations, failures and the open document.
#include "library_browser_fixture.h"

#include "platform/file_replace.h"

#include <QSignalSpy>

// Fixture with two projects. alpha holds an enabled and a disabled Cursor rule and three Claude
// skills. beta holds its own style.mdc and a Windsurf rule. pdf and lint also have personal copies
// but csv-clean does not, so each delete action has one row that offers it and one that does not.
class RuleRowsTest : public LibraryBrowserTest {
protected:
    // The base SetUp runs first. Every file is written before open(), so each test starts from a
    // pane that already lists them.
    void SetUp() override {
        LibraryBrowserTest::SetUp();
        // style.mdc is in both projects with different text, so a copy's source can be told by
        // reading it back. solo.mdc.disabled is the only disabled rule, and only alpha has it.
        alpha = makeProject("alpha", {{".cursor/rules/style.mdc", "alpha style"},
                                      {".cursor/rules/solo.mdc.disabled", "solo"},
                                      {".claude/skills/pdf/SKILL.md", skill("pdf")},
                                      {".claude/skills/lint/SKILL.md", skill("lint")},
                                      {".claude/skills/csv-clean/SKILL.md", skill("csv-clean")}});
        beta = makeProject("beta", {{".cursor/rules/style.mdc", "beta style"},
                                    {".windsurf/rules/only.md", "only"}});
        // Only pdf and lint get personal copies. This is why csv-clean rows never offer Delete
        // from Library, while pdf's delete-everywhere list names the personal folder.
        testsupport::writeFile(personal("pdf/SKILL.md"), skill("pdf", "home"));
        testsupport::writeFile(personal("lint/SKILL.md"), skill("lint", "home"));
        // alpha is opened first and stays the current project in each test until setActiveProject
        // picks another; project(1) is beta.
        open({alpha, beta});
    }
    // Folder paths returned by makeProject, used to build the expected file paths in assertions.
    QString alpha;
    QString beta;
};

// Checks the context menu of project rows for a disabled rule and two enabled skills, then checks
// that the row's switch enables a rule by renaming its file.
TEST_F(RuleRowsTest, ProjectRowMenusAndSwitch) {
    RuleRowList* cursor = projectRows(SkillType::cursorRule);
    const int solo = cursor->rowTitled("solo");
    // solo is disabled, so its menu offers Enable. It has no personal copy, so Delete from Library
    // is left out.
    EXPECT_EQ(menuTexts(cursor, solo),
              (QStringList{"Open in Editor", "-", "Enable", "-", "Remove from Project",
                           "Delete from All Projects"}));
    // lint is enabled and has a personal copy, so its menu offers both Disable and Delete from
    // Library.
    RuleRowList* skills = projectRows(SkillType::claudeSkill);
    EXPECT_EQ(menuTexts(skills, skills->rowTitled("lint")),
              (QStringList{"Open in Editor", "-", "Disable", "-", "Remove from Project",
                           "Delete from Library", "Delete from All Projects"}));
    // Nothing to delete from the personal library: not offered.
    EXPECT_EQ(menuTexts(skills, skills->rowTitled("csv-clean")),
              (QStringList{"Open in Editor", "-", "Disable", "-", "Remove from Project",
                           "Delete from All Projects"}));

    // The switch renames the file; the row follows the library.
    click(cursor, cursor->switchRect(solo).center());
    // The rename is checked right after the click. The row's state is read only after settle().
    EXPECT_TRUE(QFileInfo::exists(alpha + "/.cursor/rules/solo.mdc"));
    settle();
    // The row is looked up by title again after the rescan rather than reusing solo's earlier
    // index.
    EXPECT_TRUE(cursor->rules().at(cursor->rowTitled("solo")).isEnabled);
    // Flipping the switch toggles the rule without opening its file in the editor.
    EXPECT_FALSE(state->selectedFile());
}

// Runs each destructive action twice on its row. Cancel must leave every listed path in place; the
// confirm button must then remove them all.
TEST_F(RuleRowsTest, EachDestructiveActionAsksFirstAndCancelDoesNothing) {
    // libraryRow picks the library section over the project section. gone lists every path the
    // confirmed action must remove.
    struct Case {
        bool libraryRow;
        SkillType type;
        QString row;
        QString item;
        QString title;
        QString message;
        QString confirm;
        QStringList gone;
    };
    // The list names each holder of pdf: alpha, since beta has no pdf, and the personal folder.
    const QString pdfEverywhere =
        "Permanently delete \"pdf\" from ALL projects. This cannot be undone.\n\n\u2022 alpha\n"
        "\u2022 ~/.claude/skills/pdf";
    // style has a second copy in beta, so its message says other copies remain. solo exists only
    // in alpha, so its message warns this is the only copy.
    const Case cases[] = {
        {false,
         SkillType::cursorRule,
         "style",
         "Remove from Project",
         "Remove from Project?",
         "Remove \"style\" from this project only. Other copies will remain.",
         "Remove",
         {alpha + "/.cursor/rules/style.mdc"}},
        {false,
         SkillType::cursorRule,
         "solo",
         "Remove from Project",
         "Remove from Project?",
         "Remove \"solo\" from this project. This is the only copy.",
         "Remove",
         {alpha + "/.cursor/rules/solo.mdc.disabled"}},
        {false,
         SkillType::claudeSkill,
         "lint",
         "Delete from Library",
         "Delete from Library?",
         "Delete \"lint\" from your personal library (~/.claude/skills/). Project copies will NOT "
         "be affected.",
         "Delete",
         {personal("lint")}},
        {true,
         SkillType::claudeSkill,
         "pdf",
         "Delete from All Projects",
         "Delete from All Projects?",
         pdfEverywhere,
         "Delete from All",
         {alpha + "/.claude/skills/pdf", personal("pdf")}},
        {true,
         SkillType::windsurfRule,
         "only",
         "Delete from All Projects",
         "Delete from All Projects?",
         "Permanently delete \"only\" from ALL projects. This cannot be undone.\n\n\u2022 beta",
         "Delete from All",
         {beta + "/.windsurf/rules/only.md"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item.toStdString() + " " + c.row.toStdString());
        // Cancel runs first, so the confirmed round still finds the row and its files intact.
        for (const QString& answer : {QStringLiteral("Cancel"), c.confirm}) {
            // The row list and index are fetched again each round, so the second round works on
            // the list as it stands after the first.
            RuleRowList* rows = c.libraryRow ? libraryRows(c.type) : projectRows(c.type);
            const int row = rows->rowTitled(c.row);
            ASSERT_GE(row, 0);
            runMenuItem(rows, row, c.item);
            QMessageBox* box = messageBox();
            ASSERT_TRUE(box);
            EXPECT_EQ(box->windowTitle(), c.title);
            // The title shows as both the window title and the main text; the explanation is in
            // the informative text.
            EXPECT_EQ(box->text(), c.title);
            EXPECT_EQ(informativeText(box), c.message);
            press(box, answer);
            // The check flips with the answer: each path exists after Cancel and is absent after
            // the confirm button.
            for (const QString& path : c.gone)
                EXPECT_EQ(QFileInfo::exists(path), answer == "Cancel") << path.toStdString();
        }
    }
    // None of these actions, confirmed or cancelled, prints a line or raises an alert.
    EXPECT_TRUE(output.lines().isEmpty());
    EXPECT_TRUE(alerts.isEmpty());
}

// Checks the library rows' menus. Add to Project copies at once when the current project lacks the
// rule, and asks before replacing when it has one.
TEST_F(RuleRowsTest, AddToProjectCopiesAtOnceOrAsksToReplace) {
    // No dialog for a rule the project lacks.
    RuleRowList* windsurf = libraryRows(SkillType::windsurfRule);
    EXPECT_EQ(menuTexts(windsurf, 0),
              (QStringList{"Open in Editor", "Add to Project", "-", "Delete from All Projects"}));
    // A rule only the current project holds has nothing to add; a skill held
    // only by projects has nothing in the personal library to delete.
    RuleRowList* librarySkills = libraryRows(SkillType::claudeSkill);
    // solo exists only in alpha, the current project, so there is nothing to add and no Add to
    // Project entry.
    EXPECT_EQ(menuTexts(libraryRows(SkillType::cursorRule),
                        libraryRows(SkillType::cursorRule)->rowTitled("solo")),
              (QStringList{"Open in Editor", "-", "Delete from All Projects"}));
    EXPECT_EQ(menuTexts(librarySkills, librarySkills->rowTitled("csv-clean")),
              (QStringList{"Open in Editor", "-", "Delete from All Projects"}));
    // lint has a personal copy, so its library row offers Delete from Library next to Add to
    // Project.
    EXPECT_EQ(menuTexts(librarySkills, librarySkills->rowTitled("lint")),
              (QStringList{"Open in Editor", "Add to Project", "-", "Delete from Library",
                           "Delete from All Projects"}));
    runMenuItem(windsurf, 0, "Add to Project");
    EXPECT_FALSE(messageBox());
    // The copy keeps the source's text and file name inside alpha's Windsurf rules folder.
    EXPECT_EQ(testsupport::readFile(alpha + "/.windsurf/rules/only.md"), "only");
    EXPECT_EQ(titles(projectRows(SkillType::windsurfRule)), QStringList{"only"});

    // Beta current: the library lists alpha's style, and Replace takes that copy.
    state->setActiveProject(project(1));
    settle();
    RuleRowList* cursor = libraryRows(SkillType::cursorRule);
    const int style = cursor->rowTitled("style");
    // The same row index serves both rounds. Cancel leaves beta's text in place; Replace writes
    // alpha's text over it.
    for (const QString& answer : {QStringLiteral("Cancel"), QStringLiteral("Replace")}) {
        runMenuItem(cursor, style, "Add to Project");
        QMessageBox* box = messageBox();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text(), "Replace Existing Rule?");
        // The message names the project the copy comes from.
        EXPECT_EQ(informativeText(box), "A rule named \"style\" already exists in this project. "
                                        "Replace it with the copy from alpha?");
        press(box, answer);
        EXPECT_EQ(testsupport::readFile(beta + "/.cursor/rules/style.mdc"),
                  answer == "Cancel" ? "beta style" : "alpha style");
    }
}

// A user with ~/.claude and no saved projects gets that folder as the first
// project, and so as the pane's current project. It is no project to add to:
// no library row offers Add to Project there, and an Add to Project that
// reaches it anyway says why and writes nothing.
TEST_F(RuleRowsTest, ThePersonalClaudeFolderIsNoProjectToAddTo) {
    // Drops the pane, its host and the state SetUp built, then clears saved settings, so the
    // reopening starts as a user with no saved projects.
    pane = nullptr;
    host.reset();
    state.reset();
    testsupport::clearSettings();
    // With true as the second argument, the assertions below expect three projects, the first
    // being the home's .claude folder, which is also current.
    open({alpha, beta}, true);
    ASSERT_EQ(state->projects().size(), 3);
    const Project claudeFolder = project(0);
    ASSERT_EQ(claudeFolder.path(), home() + "/.claude");
    ASSERT_EQ(state->currentProject(), claudeFolder);
    // A snapshot of the whole home tree, compared after the loop, shows that none of the failed
    // adds wrote anything under home.
    const auto before = testsupport::snapshotTree(home());

    // Counts every library row checked across all kinds; the final count shows the loop visited
    // each expected row.
    int rows = 0;
    for (SkillType type : allSkillTypes()) {
        RuleRowList* library = libraryRows(type);
        for (int row = 0; row < library->rowCount(); ++row, ++rows) {
            SCOPED_TRACE(library->rules().at(row).name.toStdString());
            EXPECT_FALSE(menuTexts(library, row).contains("Add to Project"));
            // Calls addToProject directly with the .claude folder as target, the case the menu
            // never offers. It must fail with an alert and no dialog.
            pane->actions()->addToProject(library->rules().at(row), claudeFolder);
            settle();
            EXPECT_FALSE(messageBox());
            // Exactly one alert per attempt. The list is cleared before the next row so each row's
            // count starts at zero.
            ASSERT_EQ(alerts.size(), 1);
            EXPECT_EQ(alerts[0].summary, "Failed to add to project");
            // The reason names the rule by SkillLibrary::baseName of the row's rule, quoted in
            // single quotes.
            EXPECT_EQ(alerts[0].reason, "Your personal ~/.claude folder is not a project; add '" +
                                            SkillLibrary::baseName(library->rules().at(row)) +
                                            "' to a project folder instead");
            alerts.clear();
        }
    }
    // Skills of the personal library and of a project, and rules of each kind.
    EXPECT_EQ(rows, 6);
    EXPECT_EQ(testsupport::snapshotTree(home()), before);

    // A real project is offered the action again.
    state->setActiveProject(project(2));
    settle();
    EXPECT_TRUE(menuTexts(libraryRows(SkillType::cursorRule), 0).contains("Add to Project"));
}

// A failing add prints one line and raises a matching alert. The project is rescanned all the
// same.
TEST_F(RuleRowsTest, AFailurePrintsItsLineShowsAnAlertAndStillRescans) {
    // A file where the rules folder must go fails for everyone, root included.
    testsupport::writeFile(beta + "/.claude", "not a folder");
    state->setActiveProject(project(1));
    settle();
    RuleRowList* cursor = libraryRows(SkillType::cursorRule);
    // solo is a Cursor rule and goes under .cursor, which the .claude file does not block, so this
    // add prints nothing.
    runMenuItem(cursor, cursor->rowTitled("solo"), "Add to Project");
    ASSERT_EQ(output.lines().size(), 0);
    RuleRowList* skills = libraryRows(SkillType::claudeSkill);
    // The spy is made after solo's add, so it counts only signals from the failing pdf add.
    QSignalSpy rescans(state.get(), &EditorState::projectFileItemsChanged);
    // pdf is a Claude skill, whose folder would sit under beta's .claude, which is a plain file
    // here.
    runMenuItem(skills, skills->rowTitled("pdf"), "Add to Project");
    ASSERT_EQ(output.lines().size(), 1);
    EXPECT_TRUE(output.lines()[0].startsWith("Failed to add to project: "));
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0].summary, "Failed to add to project");
    // The alert's reason is the printed line without its "Failed to add to project: " prefix, so
    // both carry the same explanation.
    EXPECT_EQ(alerts[0].reason,
              output.lines()[0].mid(QStringLiteral("Failed to add to project: ").size()));
    EXPECT_FALSE(alerts[0].reason.isEmpty());
    // Still rescanned: part of a failed action may be done.
    EXPECT_GT(rescans.count(), 0);
}

// A delete that took the skill from its name but could not remove all of
// its files is done: the alert says what was left where, not that it failed.
TEST_F(RuleRowsTest, ADeleteThatLeftFilesSaysWhatIsLeft) {
    // Under this replace seam the delete below is expected to take lint away but leave files
    // behind, as the alert checks show. The seam is reset as soon as the delete has run.
    fileops::setReplaceSeam({{}, true, EPERM});
    RuleRowList* skills = libraryRows(SkillType::claudeSkill);
    runMenuItem(skills, skills->rowTitled("lint"), "Delete from Library");
    QMessageBox* box = messageBox();
    ASSERT_TRUE(box);
    press(box, "Delete");
    fileops::setReplaceSeam({});
    // lint's folder no longer exists under its name, yet the outcome is reported as leftovers, not
    // as a failure.
    EXPECT_FALSE(QFileInfo::exists(personal("lint")));
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0].summary, "Some files could not be removed");
    // This reason wraps the name in typographic quotes, unlike the straight quotes of the dialog
    // messages.
    EXPECT_TRUE(alerts[0].reason.startsWith("Could not remove all of the deleted “lint”"))
        << alerts[0].reason.toStdString();
    ASSERT_EQ(output.lines().size(), 1);
    // The printed line and the alert reason are the same text.
    EXPECT_EQ(output.lines()[0], alerts[0].reason);
}

// Covers the file open in the editor as its row is renamed or removed. The unsaved edit must
// follow a rename and be asked about before a removal.
TEST_F(RuleRowsTest, ActionsOnTheOpenFileAskAboutEditsAndKeepItInStep) {
    RuleRowList* cursor = projectRows(SkillType::cursorRule);
    // Clicking the row opens style.mdc in the editor. updateContent then gives it an unsaved edit.
    click(cursor, cursor->rowRect(cursor->rowTitled("style")).center());
    state->updateContent("edited");

    // The toggle keeps the document and its edits under the new name.
    runMenuItem(cursor, cursor->rowTitled("style"), "Disable");
    // The selected file's path follows the rename to the .disabled name without reloading, so the
    // edit survives.
    EXPECT_EQ(state->selectedFile()->path(), alpha + "/.cursor/rules/style.mdc.disabled");
    EXPECT_EQ(state->editorContent(), "edited");

    // Removing it asks about the edits after the confirmation; Cancel runs nothing.
    runMenuItem(cursor, cursor->rowTitled("style"), "Remove from Project");
    press(messageBox(), "Remove");
    // The question names the file by its new, disabled file name.
    EXPECT_EQ(unsavedQuestions, QStringList{"style.mdc.disabled"});
    EXPECT_TRUE(QFileInfo::exists(alpha + "/.cursor/rules/style.mdc.disabled"));
    EXPECT_TRUE(state->selectedFile());
    // dontSave lets the second removal go ahead, dropping the edits along with the file and the
    // selection.
    unsavedAnswer = UnsavedChangesAnswer::dontSave;
    runMenuItem(cursor, cursor->rowTitled("style"), "Remove from Project");
    press(messageBox(), "Remove");
    EXPECT_FALSE(QFileInfo::exists(alpha + "/.cursor/rules/style.mdc.disabled"));
    EXPECT_FALSE(state->selectedFile());
    EXPECT_FALSE(state->hasUnsavedChanges());
}

// A toggle whose rename fails prints a line, raises an alert and leaves both the file and the
// switch as they were.
TEST_F(RuleRowsTest, AFailedToggleLeavesTheSwitchWhereTheLibraryHasIt) {
    // Both names of one rule: the rename has nowhere to go.
    testsupport::writeFile(alpha + "/.cursor/rules/style.mdc.disabled", "twin");
    // Rescans alpha by hand so the twin is listed before the switch is clicked.
    state->skillLibrary()->scanProjectRules(project(0));
    settle();
    RuleRowList* cursor = projectRows(SkillType::cursorRule);
    int row = -1;
    // Both files list as rows; the loop picks the enabled one named style.mdc, not its disabled
    // twin.
    for (int i = 0; i < cursor->rowCount(); ++i) {
        if (cursor->rules()[i].name == "style.mdc" && cursor->rules()[i].isEnabled)
            row = i;
    }
    ASSERT_GE(row, 0);
    click(cursor, cursor->switchRect(row).center());
    ASSERT_EQ(output.lines().size(), 1);
    EXPECT_TRUE(output.lines()[0].startsWith("Failed to toggle rule: "));
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0].summary, "Failed to toggle rule");
    // The switch still shows the rule as enabled, and alpha's original text is untouched.
    EXPECT_TRUE(cursor->rules()[row].isEnabled);
    EXPECT_EQ(testsupport::readFile(alpha + "/.cursor/rules/style.mdc"), "alpha style");
}
