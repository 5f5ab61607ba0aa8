#include "app/content_view.h"
#include "app/panel_hooks.h"
#include "wizards/new_md_file_wizard.h"
#include "wizards/views/cli_tool_pill.h"
#include "wizards/views/new_md_file_wizard_sheet.h"
#include "wizards/views/selectable_row.h"
#include "workspace/editor_state.h"

#include "app/app_fixture.h"
#include "ui/failure_alert.h"
#include "wizards_views/wizard_sheet_fixture.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// One project, "app", that has no instruction file yet.
class NewMDFileWizardSheetTest : public WizardSheetFixture<NewMDFileWizardSheet> {
protected:
    NewMDFileWizardSheetTest()
        : WizardSheetFixture(QStringLiteral("README.md")) {}

    QDialog* currentSheet() const override { return window->newMDFileWizard(); }
    void requestSheet() override { QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier); }
    bool closed() const {
        QTest::qWait(0);
        return window->newMDFileWizard() == nullptr && !window->viewFlags()->showNewMDFileWizard();
    }
    QString claudeFile() const { return root + QStringLiteral("/CLAUDE.md"); }
};

TEST_F(NewMDFileWizardSheetTest, CreateWritesRescansOpensAndCloses) {
    flags()->setWizardTargetFolder(QUrl::fromLocalFile(root));
    NewMDFileWizardSheet* opened = openSheet();
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->size(), QSize(900, 650));
    ASSERT_EQ(opened->pills().size(), 7);
    EXPECT_TRUE(opened->pills().first()->isSelected());
    ASSERT_EQ(opened->rows().size(), 6);
    EXPECT_EQ(opened->rows()[0]->markerSymbol(), QStringLiteral("checkmark.circle.fill"));
    EXPECT_EQ(opened->rows()[3]->markerSymbol(), QStringLiteral("circle"));
    EXPECT_TRUE(opened->bulkBar()->isVisible());
    EXPECT_EQ(opened->createButton()->text(), QStringLiteral("Create CLAUDE.md"));
    EXPECT_EQ(opened->creatingFor()->text(), QStringLiteral("app"));
    EXPECT_EQ(opened->folderLine()->text(), QStringLiteral("app"));
    const qsizetype characters = opened->wizard()->previewContent().size();
    EXPECT_EQ(opened->sizeLine()->text(),
              QStringLiteral("%1 characters (~%2 tokens)").arg(characters).arg(characters / 4));

    QTest::keyClick(opened, Qt::Key_Return);
    EXPECT_EQ(QString::fromUtf8(testsupport::readFile(claudeFile())),
              opened->previewText()->toPlainText());
    EXPECT_TRUE(findItem(*state(), QStringLiteral("CLAUDE.md")).has_value());
    ASSERT_TRUE(state()->selectedFile());
    EXPECT_EQ(state()->selectedFile()->path(), claudeFile());
    EXPECT_TRUE(closed());
    EXPECT_FALSE(flags()->wizardTargetFolder());
}

TEST_F(NewMDFileWizardSheetTest, NothingChosenDisablesCreateAndReturn) {
    NewMDFileWizardSheet* opened = openSheet();
    ASSERT_TRUE(opened);
    opened->wizard()->clearSelection();
    EXPECT_FALSE(opened->createButton()->isEnabled());
    EXPECT_EQ(opened->sizeLine()->text(), QStringLiteral("12 characters (~3 tokens)"));
    QTest::keyClick(opened, Qt::Key_Return);
    EXPECT_EQ(sheet(), opened);
    EXPECT_FALSE(QFileInfo::exists(claudeFile()));
    // Templates: radio rows, one chosen, no bulk bar.
    opened->pills()[3]->click();
    EXPECT_EQ(opened->rows().first()->markerSymbol(), QStringLiteral("largecircle.fill.circle"));
    EXPECT_FALSE(opened->bulkBar()->isVisible());
    EXPECT_TRUE(opened->createButton()->isEnabled());
}

TEST_F(NewMDFileWizardSheetTest, CopilotGoesIntoGithubAndChooseFolderAsksForOne) {
    NewMDFileWizardSheet* opened = openSheet();
    ASSERT_TRUE(opened);
    opened->pills()[4]->click();
    EXPECT_EQ(opened->createButton()->text(), QStringLiteral("Create copilot-instructions.md"));
    EXPECT_EQ(opened->folderLine()->text(), QStringLiteral(".github"));
    const QString docs = makeProject(QStringLiteral("docs"), {});
    chosenFolders = {QUrl::fromLocalFile(docs)};
    opened->chooseFolderButton()->click();
    ASSERT_EQ(panelRequests.size(), 1);
    EXPECT_FALSE(panelRequests.first().allowsMultipleSelection);
    EXPECT_EQ(panelRequests.first().message,
              QStringLiteral("Choose folder for copilot-instructions.md"));
    EXPECT_EQ(opened->creatingFor()->text(), QStringLiteral("docs"));
    opened->createButton()->click();
    EXPECT_TRUE(QFileInfo::exists(docs + QStringLiteral("/.github/copilot-instructions.md")));
}

TEST_F(NewMDFileWizardSheetTest, CancelledReplaceWritesNothing) {
    testsupport::writeFile(claudeFile(), "old\n");
    NewMDFileWizardSheet* opened = openSheet();
    ASSERT_TRUE(opened);
    QString text;
    QString message;
    answerNextMessageBox(QStringLiteral("Cancel"), &text, &message);
    opened->createButton()->click();
    EXPECT_EQ(text, QStringLiteral("File Already Exists"));
    EXPECT_EQ(message, QStringLiteral("A CLAUDE.md file already exists in this folder. Do you "
                                      "want to replace it?"));
    EXPECT_EQ(testsupport::readFile(claudeFile()), "old\n");
    EXPECT_EQ(sheet(), opened);
}

// A file where the ".github" folder must go: the write fails, for root too.
TEST_F(NewMDFileWizardSheetTest, FailedWriteShowsTheAlertAndKeepsTheSheet) {
    testsupport::writeFile(root + QStringLiteral("/.github"), "a file\n");
    NewMDFileWizardSheet* opened = openSheet();
    ASSERT_TRUE(opened);
    opened->pills()[4]->click();
    QString text;
    QString message;
    int shown = 0;
    setFailureAlertHandler([&](const QString& summary, const QString& reason) {
        ++shown;
        text = summary;
        message = reason;
    });
    opened->createButton()->click();
    setFailureAlertHandler({});
    EXPECT_EQ(shown, 1) << "one failure, one alert";
    EXPECT_EQ(text, QStringLiteral("Failed to Create copilot-instructions.md"));
    EXPECT_FALSE(message.isEmpty());
    EXPECT_EQ(testsupport::readFile(root + QStringLiteral("/.github")), "a file\n");
    EXPECT_EQ(sheet(), opened);
    EXPECT_TRUE(opened->isVisible());
    EXPECT_FALSE(state()->selectedFile());
}

TEST_F(NewMDFileWizardSheetTest, CancelledUnsavedQuestionKeepsBufferAndDisk) {
    const auto readme = findItem(*state(), QStringLiteral("README.md"));
    ASSERT_TRUE(readme);
    state()->selectFile(*readme);
    state()->updateContent(QStringLiteral("edited\n"));
    NewMDFileWizardSheet* opened = openSheet();
    ASSERT_TRUE(opened);
    unsavedAnswer = UnsavedChangesAnswer::cancel;
    opened->createButton()->click();
    EXPECT_EQ(unsavedQuestions.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(claudeFile()));
    EXPECT_EQ(state()->editorContent(), QStringLiteral("edited\n"));
    EXPECT_EQ(testsupport::readFile(root + QStringLiteral("/README.md")), "# README.md\n");
    EXPECT_EQ(sheet(), opened);
}

} // namespace
