// The library's rule actions as the window runs them: the open document
// follows a rename, closes with a removal and reopens from a replacement.
#include "workspace/editor_state.h"

#include "support/test_support.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testsupport::readFile;
using testsupport::writeFile;
using Rule = SkillLibrary::ProjectRule;
using Action = EditorState::RuleAction;

namespace {

// Clears settings when built and when destroyed; declared first in the fixture, it is the last
// member torn down.
struct CleanSettings {
    CleanSettings() { testsupport::clearSettings(); }
    ~CleanSettings() { testsupport::clearSettings(); }
};

class RuleActionsTest : public ::testing::Test {
protected:
    // Project a gets a Cursor rule and a pdf skill with a scripts folder; b gets a pdf skill with
    // a different body and no scripts, which the replace test relies on.
    void SetUp() override {
        writeFile(path("a/.cursor/rules/style.mdc"), "style\n");
        writeFile(path("a/.claude/skills/pdf/SKILL.md"), "---\nname: pdf\n---\nA\n");
        writeFile(path("a/.claude/skills/pdf/scripts/run.sh"), "run\n");
        writeFile(path("b/.claude/skills/pdf/SKILL.md"), "---\nname: pdf\n---\nB\n");
        QDir().mkpath(path("a"));
        state.addProject(QUrl::fromLocalFile(path("a")));
        state.addProject(QUrl::fromLocalFile(path("b")));
        // Projects keep the order they were added in, so a is at index 0 and b at index 1.
        a = state.projects().at(0);
        b = state.projects().at(1);
    }
    QString path(const QString& relative) const { return m_dir.filePath(relative); }
    // Returns the named rule of a project; on a miss it records a non-fatal failure and returns an
    // empty rule so the test can go on.
    Rule rule(const Project& project, const QString& name) const {
        for (const Rule& r : state.skillLibrary()->projectRules().value(project.id))
            if (r.name == name)
                return r;
        ADD_FAILURE() << "no rule " << name.toStdString();
        return {};
    }
    // Opens the file and appends a line, so it has unsaved edits that the actions must carry or
    // drop.
    void openEdited(const QString& relative) {
        state.openFile(FileItem::make(path(relative)));
        state.updateContent(state.editorContent() + "edit\n");
    }

    CleanSettings m_settings;
    testsupport::TempHome m_home;
    QTemporaryDir m_dir;
    testsupport::OutputCapture m_output;
    EditorState state;
    Project a;
    Project b;
};

} // namespace

TEST_F(RuleActionsTest, ToggleCarriesTheOpenDocumentAndItsEditsToTheNewName) {
    openEdited("a/.cursor/rules/style.mdc");
    // The rule actions are expected to give a false result when they succeed, here and in the
    // calls below.
    ASSERT_FALSE(state.toggleRule(rule(a, "style.mdc"), a));
    ASSERT_TRUE(state.selectedFile());
    // The rule is disabled by renaming the file, and the editor follows it with its edits still
    // pending.
    EXPECT_EQ(state.selectedFile()->path(), path("a/.cursor/rules/style.mdc.disabled"));
    EXPECT_EQ(state.editorContent(), "style\nedit\n");
    EXPECT_TRUE(state.hasUnsavedChanges());
    // Saving writes the disabled file; the enabled name is not brought back.
    ASSERT_TRUE(state.saveFile());
    EXPECT_FALSE(QFileInfo::exists(path("a/.cursor/rules/style.mdc")));
    EXPECT_EQ(readFile(path("a/.cursor/rules/style.mdc.disabled")), "style\nedit\n");

    // And back again.
    ASSERT_FALSE(state.toggleRule(rule(a, "style.mdc"), a));
    EXPECT_EQ(state.selectedFile()->path(), path("a/.cursor/rules/style.mdc"));
}

TEST_F(RuleActionsTest, RemovingTheOpenFileOrItsFolderClosesIt) {
    openEdited("a/.claude/skills/pdf/scripts/run.sh");
    const Rule pdf = rule(a, "pdf");
    // Removing a's pdf skill takes the open script with its folder, whether from a alone or from
    // every project.
    EXPECT_TRUE(state.ruleActionTakesOpenFile(Action::removeFromProject, pdf, a));
    EXPECT_TRUE(state.ruleActionTakesOpenFile(Action::deleteFromAllProjects, pdf, std::nullopt));
    // b's copy and a library-only deletion leave the file open in a untouched.
    EXPECT_FALSE(state.ruleActionTakesOpenFile(Action::removeFromProject, rule(b, "pdf"), b));
    EXPECT_FALSE(state.ruleActionTakesOpenFile(Action::deleteFromLibrary, pdf, std::nullopt));

    // Deleting the folder closes the file and discards its unsaved edits.
    ASSERT_FALSE(state.deleteRule(pdf, a));
    EXPECT_FALSE(state.selectedFile());
    EXPECT_FALSE(state.hasUnsavedChanges());
    EXPECT_FALSE(QFileInfo::exists(path("a/.claude/skills/pdf")));

    // Removing another file leaves the open one alone.
    openEdited("b/.claude/skills/pdf/SKILL.md");
    ASSERT_FALSE(state.deleteRule(rule(a, "style.mdc"), a));
    EXPECT_TRUE(state.selectedFile());
    EXPECT_TRUE(state.hasUnsavedChanges());

    // Deleting b's pdf from all projects reaches the SKILL.md open in b.
    ASSERT_FALSE(state.deleteRuleFromAllProjects(rule(b, "pdf")));
    EXPECT_FALSE(state.selectedFile());
}

TEST_F(RuleActionsTest, ReplaceReopensTheOpenFileFromTheNewCopyOrClosesIt) {
    openEdited("a/.claude/skills/pdf/SKILL.md");
    // Replacing a's pdf with b's copy overwrites the folder holding the open file.
    EXPECT_TRUE(state.ruleActionTakesOpenFile(Action::replace, rule(b, "pdf"), a));
    ASSERT_FALSE(state.copyRuleToProject(rule(b, "pdf"), a, true));
    ASSERT_TRUE(state.selectedFile());
    EXPECT_EQ(state.editorContent(), "---\nname: pdf\n---\nB\n");
    // The file is reopened from the new copy, so the edits are gone and nothing is unsaved.
    EXPECT_FALSE(state.hasUnsavedChanges());

    // b's copy has no scripts folder: a file open there is gone after the replace.
    writeFile(path("a/.claude/skills/pdf/scripts/run.sh"), "run\n");
    openEdited("a/.claude/skills/pdf/scripts/run.sh");
    ASSERT_FALSE(state.copyRuleToProject(rule(b, "pdf"), a, true));
    EXPECT_FALSE(state.selectedFile());
}

// What is saved shows in the library at once: the rules of the project whose
// skill or rule folders hold the file, and the personal library's skills.
TEST_F(RuleActionsTest, SavingASkillOrRuleRescansWhatTheLibraryShows) {
    SkillLibrary* library = state.skillLibrary();
    // An ASSERT inside the lambda only leaves the lambda, so a failed save does not stop the test.
    const auto save = [this](const QString& file, const QString& text) {
        state.openFile(FileItem::make(file));
        state.updateContent(text);
        ASSERT_TRUE(state.saveFile());
    };

    save(path("a/.claude/skills/pdf/SKILL.md"), "---\nname: pdf\ndescription: Reads PDFs\n---\n");
    EXPECT_EQ(rule(a, "pdf").description, "Reads PDFs");
    save(path("a/.cursor/rules/style.mdc"), "---\ndescription: House style\n---\n");
    EXPECT_EQ(rule(a, "style.mdc").description, "House style");
    // Both saved files show in the library list, the pdf skill first and then the style rule.
    const QList<Rule> rows = library->libraryRules("");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].description, "Reads PDFs");
    EXPECT_EQ(rows[1].description, "House style");

    const QString personal =
        writeFile(m_home.path() + "/.claude/skills/notes/SKILL.md", "---\nname: notes\n---\n");
    // The personal skill is loaded first, so saving it updates an entry the library already holds.
    library->loadPersonalSkills();
    save(personal, "---\nname: notes\ndescription: Meeting notes\n---\n");
    ASSERT_EQ(library->personalSkills().size(), 1);
    EXPECT_EQ(library->personalSkills()[0].description, "Meeting notes");

    // Any other file rescans nothing.
    QSignalSpy rules(library, &SkillLibrary::projectRulesChanged);
    QSignalSpy skills(library, &SkillLibrary::personalSkillsChanged);
    save(writeFile(path("a/CLAUDE.md"), "# A\n"), "# A\nmore\n");
    EXPECT_EQ(rules.count(), 0);
    EXPECT_EQ(skills.count(), 0);
}
