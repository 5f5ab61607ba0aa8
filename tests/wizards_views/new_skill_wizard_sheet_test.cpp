#include "app/content_view.h"
#include "app/panel_hooks.h"
#include "library/skill_library.h"
#include "wizards/new_skill_wizard.h"
#include "wizards/views/new_skill_wizard_sheet.h"
#include "wizards/views/skill_type_pill.h"
#include "wizards/views/template_card.h"
#include "workspace/editor_state.h"

#include "app/app_fixture.h"
#include "ui/failure_alert.h"
#include "wizards_views/wizard_sheet_fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QString validDescription =
    QStringLiteral("Extracts text from PDF files. Use when working with PDF documents.");

// One project, "app", with a CLAUDE.md.
class NewSkillWizardSheetTest : public WizardSheetFixture<NewSkillWizardSheet> {
protected:
    NewSkillWizardSheetTest()
        : WizardSheetFixture(QStringLiteral("CLAUDE.md")) {}

    QDialog* currentSheet() const override { return window->newSkillWizard(); }
    void requestSheet() override { window->newSkillAction()->trigger(); }
    static void type(NewSkillWizardSheet* sheet, const QString& name,
                     const QString& description = validDescription) {
        sheet->nameField()->setFocus();
        QTest::keyClicks(sheet->nameField(), name);
        sheet->descriptionField()->setPlainText(description);
    }
    QString librarySkill(const QString& name) const {
        return home() + QStringLiteral("/.claude/skills/") + name + QStringLiteral("/SKILL.md");
    }
    static bool closed(ContentView& window) {
        QTest::qWait(0);
        return window.newSkillWizard() == nullptr && !window.viewFlags()->showNewSkillWizard();
    }
};

TEST_F(NewSkillWizardSheetTest, CreatingASkillWritesInstallsOpensAndCloses) {
    flags()->setWizardTargetFolder(QUrl::fromLocalFile(root));
    NewSkillWizardSheet* opened = openSheet();
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->size(), QSize(900, 700));
    EXPECT_FALSE(opened->createButton()->isEnabled());
    EXPECT_EQ(opened->createButton()->text(), QStringLiteral("Create Skill"));
    type(opened, QStringLiteral("Processing-PDFs")); // capitals turn lower case as typed
    EXPECT_EQ(opened->nameField()->text(), QStringLiteral("processing-pdfs"));
    ASSERT_TRUE(opened->createButton()->isEnabled());
    QTest::keyClick(opened->nameField(), Qt::Key_Return);

    ASSERT_TRUE(QFileInfo::exists(librarySkill(QStringLiteral("processing-pdfs"))));
    EXPECT_TRUE(
        QFileInfo::exists(root + QStringLiteral("/.claude/skills/processing-pdfs/SKILL.md")));
    EXPECT_TRUE(findItem(*state(), QStringLiteral("processing-pdfs")).has_value()); // rescanned
    ASSERT_TRUE(state()->selectedFile());
    EXPECT_EQ(state()->selectedFile()->path(), librarySkill(QStringLiteral("processing-pdfs")));
    EXPECT_TRUE(closed(*window));
    EXPECT_FALSE(flags()->wizardTargetFolder());
}

TEST_F(NewSkillWizardSheetTest, TypePillsSwitchTheFormAndKeepEachKindsTemplate) {
    NewSkillWizardSheet* opened = openSheet();
    ASSERT_TRUE(opened);
    ASSERT_EQ(opened->typePills().size(), 5);
    EXPECT_TRUE(opened->typePills().first()->isSelected());
    EXPECT_TRUE(opened->descriptionField()->isVisible());
    opened->descriptionField()->setPlainText(QStringLiteral("kept"));
    opened->typePills()[1]->click();
    EXPECT_EQ(opened->wizard()->selectedType(), SkillType::cursorRule);
    EXPECT_FALSE(opened->descriptionField()->isVisible());
    EXPECT_EQ(opened->createButton()->text(), QStringLiteral("Create Rule"));
    opened->typePills()[0]->click();
    EXPECT_TRUE(opened->descriptionField()->isVisible());
    EXPECT_EQ(opened->descriptionField()->toPlainText(), QStringLiteral("kept"));
    // The skill cards: "simple" chosen; "Skill with Scripts" adds two files.
    ASSERT_EQ(opened->templateCards().size(), 6);
    EXPECT_TRUE(opened->templateCards()[0]->isSelected());
    EXPECT_EQ(opened->templateCards()[1]->filesLine(), QStringLiteral("+2 files"));
    EXPECT_EQ(opened->templateCards()[0]->filesLine(), QStringLiteral(" "));
    opened->templateCards()[1]->click();
    EXPECT_TRUE(opened->templateCards()[1]->isSelected());
    EXPECT_FALSE(opened->templateCards()[0]->isSelected());
}

TEST_F(NewSkillWizardSheetTest, RefusedNamesDisableCreateAndReturnDoesNothing) {
    NewSkillWizardSheet* opened = openSheet();
    ASSERT_TRUE(opened);
    const auto before = QDir(home() + QStringLiteral("/.claude/skills")).entryList();
    type(opened, QStringLiteral("../x"));
    EXPECT_FALSE(opened->createButton()->isEnabled());
    QTest::keyClick(opened->nameField(), Qt::Key_Return);
    EXPECT_EQ(sheet(), opened);
    EXPECT_TRUE(opened->isVisible());
    EXPECT_EQ(QDir(home() + QStringLiteral("/.claude/skills")).entryList(), before);
}

TEST_F(NewSkillWizardSheetTest, CancelledReplaceWritesNothingAndKeepsTheSheet) {
    testsupport::writeFile(librarySkill(QStringLiteral("pdf")), "old\n");
    NewSkillWizardSheet* opened = openSheet();
    ASSERT_TRUE(opened);
    type(opened, QStringLiteral("pdf"));
    QString text;
    QString message;
    answerNextMessageBox(QStringLiteral("Cancel"), &text, &message);
    opened->createButton()->click();
    EXPECT_EQ(text, QStringLiteral("Skill Already Exists"));
    EXPECT_EQ(message, QStringLiteral("A skill named 'pdf' already exists in your library. Do you "
                                      "want to replace it?"));
    EXPECT_EQ(testsupport::readFile(librarySkill(QStringLiteral("pdf"))), "old\n");
    EXPECT_EQ(sheet(), opened);

    answerNextMessageBox(QStringLiteral("Replace"), &text, &message);
    opened->createButton()->click();
    EXPECT_EQ(QString::fromUtf8(testsupport::readFile(librarySkill(QStringLiteral("pdf")))),
              opened->previewText()->toPlainText());
    EXPECT_TRUE(closed(*window));
}

TEST_F(NewSkillWizardSheetTest, FailedInstallShowsTheAlertAndKeepsTheSheet) {
    testsupport::writeFile(root + QStringLiteral("/.claude"), "a file where a folder must go\n");
    NewSkillWizardSheet* opened = openSheet();
    ASSERT_TRUE(opened);
    type(opened, QStringLiteral("pdf"));
    QString text;
    QString message;
    setFailureAlertHandler([&](const QString& summary, const QString& reason) {
        text = summary;
        message = reason;
    });
    opened->createButton()->click();
    setFailureAlertHandler({});
    EXPECT_EQ(text, QStringLiteral("Skill Created"));
    EXPECT_TRUE(message.startsWith(
        QStringLiteral("Skill was created in your library, but failed to install to project: ")));
    EXPECT_EQ(sheet(), opened);
    EXPECT_TRUE(opened->isVisible());
    EXPECT_EQ(opened->nameField()->text(), QStringLiteral("pdf"));
}

TEST_F(NewSkillWizardSheetTest, CancelledUnsavedQuestionKeepsBufferAndDisk) {
    const auto item = findItem(*state(), QStringLiteral("CLAUDE.md"));
    ASSERT_TRUE(item);
    state()->selectFile(*item);
    state()->updateContent(QStringLiteral("edited\n"));
    NewSkillWizardSheet* opened = openSheet();
    ASSERT_TRUE(opened);
    type(opened, QStringLiteral("pdf"));
    unsavedAnswer = UnsavedChangesAnswer::cancel;
    opened->createButton()->click();
    EXPECT_EQ(unsavedQuestions.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(librarySkill(QStringLiteral("pdf"))));
    EXPECT_EQ(state()->editorContent(), QStringLiteral("edited\n"));
    EXPECT_TRUE(state()->hasUnsavedChanges());
    EXPECT_EQ(testsupport::readFile(root + QStringLiteral("/CLAUDE.md")), "# CLAUDE.md\n");
    EXPECT_EQ(sheet(), opened);
}

TEST_F(NewSkillWizardSheetTest, EscapeClosesLikeCancelAndWritesNothing) {
    flags()->setWizardTargetFolder(QUrl::fromLocalFile(root));
    NewSkillWizardSheet* opened = openSheet();
    ASSERT_TRUE(opened);
    type(opened, QStringLiteral("pdf"));
    QTest::keyClick(opened->nameField(), Qt::Key_Escape);
    EXPECT_TRUE(closed(*window));
    EXPECT_FALSE(QFileInfo::exists(librarySkill(QStringLiteral("pdf"))));
    EXPECT_FALSE(flags()->wizardTargetFolder());
}

} // namespace
