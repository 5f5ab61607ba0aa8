/*
 * Checks the sheet that writes an assistant's instruction file: which rows each assistant starts
 * with, how the preview joins ticked sections or shows the chosen template, and where the file
 * goes. It also checks what Create does when the file is new, already there, open in the editor, a
 * link, or a folder. Each test gets a new wizard over the fixture's state and flags and calls
 * appear() before anything else; a folder set in the flags beforehand is taken up by appear().
 * Written files are compared with previewContent(), the text the sheet says it will write.
 */
#include "wizards/new_md_file_wizard.h"

#include "snippets/claude_template_section.h"
#include "snippets/codex_template_section.h"
#include "snippets/cursor_rule_template.h"
#include "snippets/memory_file_content.h"
#include "snippets/windsurf_rule_template.h"
#include "wizard_fixture.h"

#include <QSignalSpy>

namespace {

// The wizard is made after the base SetUp because it takes the fixture's state and flags. It is
// destroyed before the base TearDown so it never outlives them.
class NewMDFileWizardTest : public WizardTest {
protected:
    void SetUp() override {
        WizardTest::SetUp();
        wizard = std::make_unique<NewMDFileWizard>(state.get(), &flags);
    }
    void TearDown() override {
        wizard.reset();
        WizardTest::TearDown();
    }

    // Ids of the ticked rows, in the order rows() gives them.
    QStringList selectedIds() const {
        QStringList ids;
        for (const auto& row : wizard->rows()) {
            if (row.isSelected)
                ids.append(row.id);
        }
        return ids;
    }

    std::unique_ptr<NewMDFileWizard> wizard;
};

// Each assistant has its own file name and default rows. Since every case ticks at least one row,
// Create is enabled straight away.
TEST_F(NewMDFileWizardTest, EachAssistantStartsFromItsRecommendedRows) {
    wizard->appear();
    struct Case {
        CLITool tool;
        QString fileName;
        QStringList selected;
    };
    const Case cases[] = {
        {CLITool::claude,
         "CLAUDE.md",
         {"project-overview", "standards-conventions", "common-commands"}},
        {CLITool::codex, "AGENTS.md", {"working-agreements", "build-commands", "code-style"}},
        {CLITool::gemini, "GEMINI.md", {"general", "coding-style"}},
        {CLITool::cursor, ".cursorrules", {"always"}},
        {CLITool::copilot, "copilot-instructions.md", {"build-system", "testing", "conventions"}},
        {CLITool::windsurf, ".windsurfrules", {"general"}},
        {CLITool::aider, "CONVENTIONS.md", {"general"}},
    };
    for (const Case& c : cases) {
        // selectCLI switches in place on one wizard, so each case also checks that the previous
        // assistant's ticks are replaced, not added to.
        wizard->selectCLI(c.tool);
        EXPECT_EQ(wizard->fileName(), c.fileName);
        EXPECT_EQ(selectedIds(), c.selected) << c.fileName.toStdString();
        EXPECT_FALSE(wizard->isCreateDisabled());
    }
}

TEST_F(NewMDFileWizardTest, ClaudePreviewFollowsTableOrderWithClearAndAll) {
    wizard->appear();
    // With nothing ticked, Create is off and the preview is only the file's heading.
    wizard->clearSelection();
    EXPECT_TRUE(wizard->isCreateDisabled());
    EXPECT_EQ(wizard->previewContent(), QStringLiteral("# CLAUDE.md\n"));
    wizard->selectAll();
    // Ticking every row gives what buildMemoryFileContent makes of all sections, ending in one
    // newline and not a blank line.
    EXPECT_EQ(wizard->previewContent(), buildMemoryFileContent(ClaudeTemplateSection::all()));
    EXPECT_TRUE(wizard->previewContent().endsWith(u'\n'));
    EXPECT_FALSE(wizard->previewContent().endsWith(QStringLiteral("\n\n")));
}

TEST_F(NewMDFileWizardTest, SectionsJoinInTableOrderNotTickingOrder) {
    wizard->appear();
    wizard->selectCLI(CLITool::codex);
    // Unlike the default assistant's preview, this one has no heading, so clearing leaves it
    // empty.
    wizard->clearSelection();
    EXPECT_EQ(wizard->previewContent(), QString());
    // testing is ticked first and build-commands second, yet the preview puts build-commands
    // first, as the table does, joined by one blank line.
    wizard->toggleSection(QStringLiteral("testing"));
    wizard->toggleSection(QStringLiteral("build-commands"));
    QString build;
    QString testing;
    for (const CodexTemplateSection& row : CodexTemplateSection::all()) {
        if (row.id == u"build-commands")
            build = row.content;
        if (row.id == u"testing")
            testing = row.content;
    }
    EXPECT_EQ(wizard->previewContent(), build + QStringLiteral("\n\n") + testing);
    // Unticking removes that section and its separator and leaves the other section alone.
    wizard->toggleSection(QStringLiteral("testing"));
    EXPECT_EQ(wizard->previewContent(), build);
}

TEST_F(NewMDFileWizardTest, TemplatesPreviewTheirContentAndStayChosen) {
    wizard->appear();
    wizard->selectCLI(CLITool::cursor);
    EXPECT_EQ(wizard->previewContent(), CursorRuleTemplate::all().first().content);
    // Choosing the same template twice keeps it chosen rather than toggling it off; all()[1] holds
    // the glob template's content here.
    wizard->selectTemplate(QStringLiteral("glob"));
    wizard->selectTemplate(QStringLiteral("glob"));
    EXPECT_EQ(wizard->selectedTemplate(), QStringLiteral("glob"));
    EXPECT_EQ(wizard->previewContent(), CursorRuleTemplate::all()[1].content);
    // Switching assistant picks up that assistant's first template.
    wizard->selectCLI(CLITool::windsurf);
    EXPECT_EQ(wizard->previewContent(), WindsurfRuleTemplate::all().first().content);
}

TEST_F(NewMDFileWizardTest, SwitchingAssistantsResetsTicksButKeepsTheFolder) {
    wizard->appear();
    wizard->setTargetFolder(QUrl::fromLocalFile(home()));
    // A ticked section and a chosen folder: switching away and back restores the default ticks,
    // but the folder survives.
    wizard->toggleSection(QStringLiteral("workflows"));
    wizard->selectCLI(CLITool::codex);
    wizard->selectCLI(CLITool::claude);
    EXPECT_EQ(selectedIds(),
              (QStringList{"project-overview", "standards-conventions", "common-commands"}));
    EXPECT_EQ(wizard->targetFolder(), QUrl::fromLocalFile(home()));
}

TEST_F(NewMDFileWizardTest, TargetFolderAndItsNames) {
    wizard->appear();
    // No project, no folder: the home folder, and no "Creating for:".
    EXPECT_EQ(wizard->effectiveTargetFolder(), QUrl::fromLocalFile(QDir::homePath()));
    EXPECT_FALSE(wizard->targetDisplayName());
    // Adding a project makes it the target and gives its name. This assistant's file then goes
    // into .github under it.
    const Project project = addProject(QStringLiteral("app"));
    EXPECT_EQ(wizard->targetDisplayName(), QStringLiteral("app"));
    wizard->selectCLI(CLITool::copilot);
    EXPECT_EQ(wizard->effectiveTargetFolder(),
              QUrl::fromLocalFile(project.path() + QStringLiteral("/.github")));
    // A chosen folder wins over the project, and its last path component becomes the displayed
    // name.
    const QString chosen = home() + QStringLiteral("/docs");
    QDir().mkpath(chosen);
    wizard->setTargetFolder(QUrl::fromLocalFile(chosen));
    EXPECT_EQ(wizard->targetDisplayName(), QStringLiteral("docs"));
    EXPECT_EQ(wizard->effectiveTargetFolder(),
              QUrl::fromLocalFile(chosen + QStringLiteral("/.github")));
    // The same folder createFile writes into.
    EXPECT_EQ(state->instructionFileFolder(CLITool::copilot, wizard->targetFolder()),
              chosen + QStringLiteral("/.github"));
}

TEST_F(NewMDFileWizardTest, SidebarFolderAppliesToOnePresentation) {
    const QString folder = home() + QStringLiteral("/docs");
    QDir().mkpath(folder);
    // The folder is set before appear(), which takes it up; disappear() then clears the flag so
    // the next showing starts without it.
    flags.setWizardTargetFolder(QUrl::fromLocalFile(folder));
    wizard->appear();
    EXPECT_EQ(wizard->targetFolder(), QUrl::fromLocalFile(folder));
    wizard->disappear();
    EXPECT_FALSE(flags.wizardTargetFolder());
}

TEST_F(NewMDFileWizardTest, CreateWritesOpensAndAsksBeforeReplacing) {
    const Project project = addProject(QStringLiteral("app"));
    wizard->appear();
    // Counts dismissals: one after a plain create, none while the question is up, one more after
    // confirming.
    QSignalSpy dismissed(wizard.get(), &NewMDFileWizard::dismissRequested);
    // No file there yet, so create() writes at once without asking, dismisses the sheet and
    // selects the new file.
    wizard->create();
    const QString path = project.path() + QStringLiteral("/CLAUDE.md");
    EXPECT_EQ(QString::fromUtf8(read(path)), wizard->previewContent());
    EXPECT_EQ(dismissed.count(), 1);
    ASSERT_TRUE(state->selectedFile());
    EXPECT_EQ(state->selectedFile()->path(), path);

    // write() with no content leaves "old\n", as the check below shows. A second create now only
    // asks and leaves the file as it is.
    write(path);
    wizard->create();
    EXPECT_TRUE(wizard->showFileExistsAlert());
    EXPECT_EQ(wizard->fileExistsMessage(),
              QStringLiteral(
                  "A CLAUDE.md file already exists in this folder. Do you want to replace it?"));
    EXPECT_EQ(read(path), "old\n");
    // Confirming writes the preview over the old text and dismisses a second time.
    wizard->writeFileAndDismiss();
    EXPECT_EQ(QString::fromUtf8(read(path)), wizard->previewContent());
    EXPECT_EQ(dismissed.count(), 2);
}

// Replacing the open file opens the new text; choosing it again must not close it.
TEST_F(NewMDFileWizardTest, ReplacingTheOpenFileOpensTheNewText) {
    const Project project = addProject(QStringLiteral("app"));
    const QString path = write(project.path() + QStringLiteral("/CLAUDE.md"));
    // The old copy is open in the editor before replacing.
    state->openFile(FileItem::make(path));
    wizard->appear();
    wizard->create();
    ASSERT_TRUE(wizard->showFileExistsAlert());
    wizard->writeFileAndDismiss();
    ASSERT_TRUE(state->selectedFile());
    EXPECT_EQ(state->selectedFile()->path(), path);
    // The editor shows the new text with nothing unsaved, so the open file was reloaded rather
    // than closed or left showing the old text.
    EXPECT_EQ(state->editorContent(), wizard->previewContent());
    EXPECT_FALSE(state->hasUnsavedChanges());
}

// A link in the file's place is replaced itself; what it points to is left alone.
TEST_F(NewMDFileWizardTest, ReplacingALinkNeverWritesItsTarget) {
    const Project project = addProject(QStringLiteral("app"));
    const QString agents = write(project.path() + QStringLiteral("/AGENTS.md"), "agents\n");
    // The instruction file's name is made a link to the other instruction file.
    ASSERT_TRUE(link(agents, project.path() + QStringLiteral("/CLAUDE.md")));
    wizard->appear();
    wizard->create();
    ASSERT_TRUE(wizard->showFileExistsAlert());
    wizard->writeFileAndDismiss();
    EXPECT_EQ(read(agents), "agents\n");
    // After the replace, the name holds a plain file and the link's target keeps its text.
    EXPECT_FALSE(QFileInfo(project.path() + QStringLiteral("/CLAUDE.md")).isSymLink());
}

// A folder in the file's place stays; the failure is shown and the sheet stays open.
TEST_F(NewMDFileWizardTest, FailedWriteShowsItsReasonAndKeepsTheSheet) {
    const Project project = addProject(QStringLiteral("app"));
    // Writing a file inside makes the instruction file's name a non-empty folder.
    write(project.path() + QStringLiteral("/CLAUDE.md/inside.md"));
    wizard->appear();
    QSignalSpy dismissed(wizard.get(), &NewMDFileWizard::dismissRequested);
    wizard->create();
    ASSERT_TRUE(wizard->showFileExistsAlert());
    wizard->writeFileAndDismiss();
    EXPECT_TRUE(wizard->showErrorAlert());
    // The title names the file; the sheet stays up and the folder's content is untouched.
    EXPECT_EQ(wizard->errorTitle(), QStringLiteral("Failed to Create CLAUDE.md"));
    EXPECT_FALSE(wizard->errorMessage().isEmpty());
    EXPECT_EQ(dismissed.count(), 0);
    EXPECT_EQ(read(project.path() + QStringLiteral("/CLAUDE.md/inside.md")), "old\n");
}

TEST_F(NewMDFileWizardTest, DeclinedUnsavedQuestionWritesNothing) {
    const Project project = addProject(QStringLiteral("app"));
    wizard->appear();
    // Declining the question about unsaved edits (the closure returns false) stops the create
    // before anything is written, and the sheet stays.
    wizard->setOpenConfirmation([] { return false; });
    QSignalSpy dismissed(wizard.get(), &NewMDFileWizard::dismissRequested);
    wizard->create();
    EXPECT_FALSE(exists(project.path() + QStringLiteral("/CLAUDE.md")));
    EXPECT_EQ(dismissed.count(), 0);
}

} // namespace
