/*
 * Checks the sheet that creates a personal skill or a project rule, from the name as typed to the
 * files on disk. The tests cover name cleaning, the one name check shared with the library's
 * install and copy, and the preview against the bytes written. They also cover the existing-copy
 * question with its Replace, and failures that must leave everything as it was, compared by
 * snapshotHome() or snapshot() before and after. SetUp shows the sheet, so each test starts on the
 * default kind and template; the directory preview helpers at the end are checked alone, without a
 * wizard.
 */
#include "wizards/new_skill_wizard.h"

#include "library/skill_service.h"
#include "model/file_item.h"
#include "model/frontmatter.h"
#include "platform/text.h"
#include "snippets/cursor_rule_template.h"
#include "wizard_fixture.h"
#include "wizards/directory_preview.h"

#include <QSignalSpy>

namespace {

// The wizard is built after the base SetUp and shown at once. It is reset before the base TearDown
// so it goes before the state it holds.
class NewSkillWizardTest : public WizardTest {
protected:
    void SetUp() override {
        WizardTest::SetUp();
        wizard = std::make_unique<NewSkillWizard>(state.get(), &flags);
        wizard->appear();
    }
    void TearDown() override {
        wizard.reset();
        WizardTest::TearDown();
    }

    // Where a personal skill's main file lands in the library folder.
    QString skillFile(const QString& name) const {
        return personalFolder() + u'/' + name + QStringLiteral("/SKILL.md");
    }
    // Types a valid skill and presses Create.
    void
    createSkill(const QString& name,
                const QString& description = QStringLiteral("Extracts text from PDF files. Use "
                                                            "when working with PDF documents.")) {
        wizard->setSkillName(name);
        wizard->setSkillDescription(description);
        wizard->create();
    }

    std::unique_ptr<NewSkillWizard> wizard;
};

TEST_F(NewSkillWizardTest, FreshSheetPreviewsTheSimpleSkillWithPlaceholders) {
    // The default kind, its simple template and installing to the current project are all set from
    // the start.
    EXPECT_EQ(wizard->selectedType(), SkillType::claudeSkill);
    EXPECT_EQ(wizard->selectedTemplateId(SkillType::claudeSkill), QStringLiteral("simple"));
    EXPECT_TRUE(wizard->installToProject());
    const QStringList lines = wizard->previewContent().split(u'\n');
    ASSERT_GE(lines.size(), 6);
    // Until a name is typed, the preview and the location both use the placeholder name
    // skill-name.
    EXPECT_EQ(lines.mid(0, 6),
              (QStringList{"---", "name: skill-name",
                           "description: Brief description of what this does and when to use it",
                           "---", "", "# Skill Name"}));
    EXPECT_EQ(wizard->targetFileName(), QStringLiteral("SKILL.md"));
    EXPECT_EQ(wizard->locationPath(), QStringLiteral("~/.claude/skills/skill-name/"));
    EXPECT_FALSE(wizard->canCreate()); // no name yet
}

TEST_F(NewSkillWizardTest, TypedNameAndDescriptionPreviewExactlyWhatIsWritten) {
    // Writes into the library folder with the default description.
    createSkill(QStringLiteral("processing-pdfs"));
    const QByteArray written = read(skillFile(QStringLiteral("processing-pdfs")));
    EXPECT_EQ(QString::fromUtf8(written), wizard->previewContent());
    // The heading comes from the name: processing-pdfs gives Processing Pdfs, each hyphen becoming
    // a space and each word capitalised.
    EXPECT_TRUE(wizard->previewContent().contains(QStringLiteral("\n# Processing Pdfs")));
}

// Every line break of a description (CR LF being one) becomes one space, so
// the frontmatter reads back one description and the typed name.
TEST_F(NewSkillWizardTest, DescriptionLineBreaksBecomeOneSpaceEach) {
    struct Case {
        QString typed;
        QString line;
    };
    // The cases are one break, a CR LF pair that counts as one break, two breaks giving two
    // spaces, and a line that would read as a second name key.
    const Case cases[] = {
        {"Extracts text.\nUse it for PDFs.", "Extracts text. Use it for PDFs."},
        {"Extracts text.\r\nUse it for PDFs.", "Extracts text. Use it for PDFs."},
        {"One\n\nTwo", "One  Two"},
        {"Extracts text.\nname: other", "Extracts text. name: other"},
    };
    for (const Case& c : cases) {
        wizard->setSkillName(QStringLiteral("pdf-text"));
        wizard->setSkillDescription(c.typed);
        // Parsing the preview as frontmatter must give back the typed name and the description on
        // one line.
        const FrontmatterParseResult parsed = parseFrontmatter(wizard->previewContent());
        ASSERT_TRUE(parsed.frontmatter) << c.typed.toStdString();
        EXPECT_EQ(parsed.frontmatter->value(QStringLiteral("name")).text(),
                  QStringLiteral("pdf-text"))
            << c.typed.toStdString();
        EXPECT_EQ(parsed.frontmatter->value(QStringLiteral("description")).text(), c.line)
            << c.typed.toStdString();
    }
    // The written file, read by the library scan, keeps the typed name.
    wizard->setSkillDescription(QStringLiteral("Extracts text.\nname: other"));
    // Installing is off, so only the library copy is written, and the scan reads it back.
    wizard->setInstallToProject(false);
    wizard->create();
    ASSERT_TRUE(exists(skillFile(QStringLiteral("pdf-text"))));
    const auto& skills = state->skillLibrary()->personalSkills();
    ASSERT_EQ(skills.size(), 1);
    EXPECT_EQ(skills.first().name, QStringLiteral("pdf-text"));
}

TEST_F(NewSkillWizardTest, SkillNamesAreCleanedAsTyped) {
    // Skill names are lowercased with spaces turned into hyphens. A trailing space is dropped, and
    // a name of only a space becomes new-skill.
    const std::pair<QString, QString> cases[] = {
        {"Processing PDFs", "processing-pdfs"},
        {"abc ", "abc"},
        {" ", "new-skill"},
        {"Upper", "upper"},
        {"keep-me", "keep-me"},
    };
    for (const auto& [typed, expected] : cases) {
        wizard->setSkillName(typed);
        EXPECT_EQ(wizard->skillName(), expected) << typed.toStdString();
    }
    // Rule kinds keep the name exactly as typed.
    wizard->setSelectedType(SkillType::cursorRule);
    wizard->setSkillName(QStringLiteral("My Rule"));
    EXPECT_EQ(wizard->skillName(), QStringLiteral("My Rule"));
}

// Names that would leave their folder, hide, or break a line are refused in
// the form and again by the creator, which touches nothing.
TEST_F(NewSkillWizardTest, UnsafeNamesAreRefusedForEveryKind) {
    // A project is there so the project kinds fail on the name and not for want of a target.
    addProject(QStringLiteral("app"));
    const QString names[] = {"", ".", "..", "../x", "/abs", "a/b", "name\n", ".hidden"};
    for (SkillType type : allSkillTypes()) {
        wizard->setSelectedType(type);
        for (const QString& name : names) {
            const std::string label =
                skillTypeName(type).toStdString() + " '" + name.toStdString() + "'";
            // A valid name goes in first, so the check below sees this name typed and not the last
            // case's value.
            wizard->setSkillName(QStringLiteral("placeholder"));
            wizard->setSkillName(name);
            if (wizard->skillName() != name)
                continue; // cleaned into a harmless name as it was typed
            const auto before = snapshotHome();
            const NewSkillWizard::NameValidation validation = wizard->nameValidation();
            EXPECT_FALSE(validation.isValid) << label;
            // An empty name is only invalid; it need not bring an error row.
            if (!name.isEmpty()) {
                EXPECT_FALSE(validation.errors.isEmpty()) << label; // an error row says why
            }
            EXPECT_FALSE(wizard->canCreate()) << label;
            // Create through the button must refuse silently: no question and no error.
            wizard->create();
            EXPECT_FALSE(wizard->showFolderExistsAlert()) << label;
            EXPECT_FALSE(wizard->showErrorAlert()) << label;

            // Calling the creator directly skips the form's check, so the creator's own refusal is
            // what gets tested. With a template selected it shows the kind's failure title, and it
            // must neither dismiss nor write.
            QSignalSpy dismissed(wizard.get(), &NewSkillWizard::dismissRequested);
            switch (type) {
            case SkillType::claudeSkill:
                wizard->createClaudeSkill(true);
                break;
            case SkillType::cursorRule:
                wizard->createCursorRule(true);
                break;
            case SkillType::windsurfRule:
                wizard->createWindsurfRule(true);
                break;
            case SkillType::windsurfWorkflow:
                wizard->createWindsurfWorkflow(true);
                break;
            case SkillType::copilotInstruction:
                wizard->createCopilotInstruction(true);
                break;
            }
            if (wizard->hasSelectedTemplate()) {
                EXPECT_TRUE(wizard->showErrorAlert()) << label;
                EXPECT_EQ(wizard->errorTitle(), NewSkillWizard::texts(type).failureTitle) << label;
            }
            // Clears any alert so the next name starts with none shown.
            wizard->dismissErrorAlert();
            EXPECT_EQ(dismissed.count(), 0) << label;
            EXPECT_EQ(snapshotHome(), before) << label;
        }
    }
}

// A name with a direction override or a zero-width space reads as another
// name. The sheet, installing a personal skill and copying a project's skill
// ask one check of a name: none of them lets such a name become a folder or a
// file, and a plain name passes all of them.
TEST_F(NewSkillWizardTest, InstallCopyAndTheSheetRefuseTheSameNames) {
    // Two projects: source holds skills to copy, and target receives both the installs and the
    // copies.
    const Project source = addProject(QStringLiteral("source"));
    const Project target = addProject(QStringLiteral("target"));
    SkillLibrary* library = state->skillLibrary();
    struct Case {
        QString name;
        bool valid;
    };
    const Case cases[] = {
        {QStringLiteral("pdf-tools"), true},
        {QStringLiteral("pdf\u202Eslootfdp"), false}, // right-to-left override
        {QStringLiteral("pdf\u200Btools"), false},    // zero-width space
        {QStringLiteral("\u2066pdf\u2069"), false},   // isolates
        {QStringLiteral("pdf\u200Ftools"), false},    // right-to-left mark
        {QStringLiteral("pdf\u00ADtools"), false},    // soft hyphen
        {QStringLiteral("pdf\u2060tools"), false},    // word joiner
        {QStringLiteral("pdf\uFEFFtools"), false},    // zero-width no-break space
    };
    // For each case there is a personal skill folder skillN and a project skill pN in source,
    // named in frontmatter c.name and c.name with -p. Both install and copy therefore get the name
    // under test.
    for (qsizetype i = 0; i < qsizetype(std::size(cases)); ++i) {
        const Case& c = cases[i];
        write(personalFolder() + QStringLiteral("/skill%1/SKILL.md").arg(i),
              "---\nname: " + c.name.toUtf8() + "\n---\n");
        write(source.path() + QStringLiteral("/.claude/skills/p%1/SKILL.md").arg(i),
              "---\nname: " + c.name.toUtf8() + "-p\n---\n");
    }
    // Loads both sets so the library has rows to install and to copy.
    library->loadPersonalSkills();
    library->scanProjectRules(source);

    // An ASSERT here returns only from this lambda; the caller goes on.
    const auto expectRefused = [](const SkillLibraryResult& error) {
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code, SkillLibraryError::unsafeName);
        EXPECT_TRUE(error->message.contains("invisible character")) << error->message.toStdString();
        // The name is shown with its invisible characters spelt out.
        EXPECT_FALSE(textutil::hasInvisibleCharacter(error->message));
    };
    for (qsizetype i = 0; i < qsizetype(std::size(cases)); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(QString::number(i).toStdString());
        const auto before = snapshot(target.path());

        // Found by folder, since the names under test can look alike.
        const QString folderPath = QStringLiteral("/.claude/skills/skill%1").arg(i);
        const QList<SkillLibrary::LibrarySkill>& skills = library->personalSkills();
        const auto skill = std::find_if(skills.begin(), skills.end(), [&](const auto& candidate) {
            return candidate.folderPath == folderPath;
        });
        ASSERT_NE(skill, skills.end());
        ASSERT_EQ(skill->name, c.name);
        // Installed into the target under its frontmatter name, as the valid case's path shows.
        const SkillLibraryResult installed = library->installSkill(*skill, target);

        const QList<SkillLibrary::ProjectRule> rules = library->projectRules().value(source.id);
        const auto rule = std::find_if(rules.begin(), rules.end(), [&](const auto& candidate) {
            return candidate.filePath == QStringLiteral(".claude/skills/p%1/SKILL.md").arg(i);
        });
        ASSERT_NE(rule, rules.end());
        // A copy of the project's skill under its own name, into the same target.
        const SkillLibraryResult copied = library->copyRuleToProject(*rule, target, false);

        // A plain name makes both copies. Any invisible character refuses both with unsafeName and
        // leaves the target as it was.
        if (c.valid) {
            EXPECT_FALSE(installed) << installed->message.toStdString();
            EXPECT_FALSE(copied) << copied->message.toStdString();
            EXPECT_TRUE(exists(target.path() + "/.claude/skills/" + c.name + "/SKILL.md"));
            EXPECT_TRUE(exists(target.path() + "/.claude/skills/" + c.name + "-p/SKILL.md"));
        } else {
            expectRefused(installed);
            expectRefused(copied);
            EXPECT_EQ(snapshot(target.path()), before);
        }

        for (SkillType type : {SkillType::claudeSkill, SkillType::cursorRule}) {
            wizard->setSelectedType(type);
            // The ASSERT makes sure typing leaves the name unchanged, so the check runs on the raw
            // characters and not on a cleaned name; the skill kind and the rule kind must give the
            // same verdict.
            wizard->setSkillName(c.name);
            ASSERT_EQ(wizard->skillName(), c.name);
            const NewSkillWizard::NameValidation validation = wizard->nameValidation();
            EXPECT_EQ(validation.isValid, c.valid) << skillTypeName(type).toStdString();
            EXPECT_EQ(validation.errors.isEmpty(), c.valid) << skillTypeName(type).toStdString();
        }
        // With the last kind still set, the invisible-character error row appears exactly when the
        // name is invalid.
        EXPECT_EQ(wizard->nameValidation().errors.contains(QStringLiteral(
                      "Name cannot contain invisible characters (direction marks, zero-width "
                      "spaces)")),
                  !c.valid);
    }
}

TEST_F(NewSkillWizardTest, ProjectNamesOverTheLimitAreRefusedWithoutAMessage) {
    addProject(QStringLiteral("app"));
    wizard->setSelectedType(SkillType::cursorRule);
    // 64 characters is the most this project kind accepts. 65 is refused with an empty errors
    // list, so no row is shown.
    wizard->setSkillName(QString(64, u'a'));
    EXPECT_TRUE(wizard->nameValidation().isValid);
    wizard->setSkillName(QString(65, u'a'));
    EXPECT_EQ(wizard->nameValidation(), (NewSkillWizard::NameValidation{false, {}}));
}

TEST_F(NewSkillWizardTest, ProjectKindsNeedAProject) {
    // A project kind with a valid name still has no target until a project exists.
    wizard->setSelectedType(SkillType::windsurfRule);
    wizard->setSkillName(QStringLiteral("coding-standards"));
    EXPECT_FALSE(wizard->hasTarget());
    addProject(QStringLiteral("app"));
    EXPECT_TRUE(wizard->hasTarget());
}

// Into a home without ~/.claude and a project without .claude: each copy
// makes the folders it goes into.
TEST_F(NewSkillWizardTest, NewSkillIsWrittenInstalledAndOpened) {
    const Project project = addProject(QStringLiteral("app"));
    ASSERT_FALSE(exists(home() + QStringLiteral("/.claude")));
    ASSERT_FALSE(exists(project.path() + QStringLiteral("/.claude")));
    QSignalSpy dismissed(wizard.get(), &NewSkillWizard::dismissRequested);
    // The scripts template adds helper files, one of them a shell script that must be executable
    // by its owner.
    wizard->selectTemplate(QStringLiteral("scripts"));
    createSkill(QStringLiteral("processing-pdfs"));
    EXPECT_FALSE(wizard->showErrorAlert()) << wizard->errorMessage().toStdString();
    EXPECT_EQ(dismissed.count(), 1);
    const QString folder = personalFolder() + QStringLiteral("/processing-pdfs");
    EXPECT_TRUE(exists(folder + QStringLiteral("/SKILL.md")));
    const QFileInfo script(folder + QStringLiteral("/scripts/main.sh"));
    EXPECT_TRUE(script.permissions() & QFileDevice::ExeOwner);
    EXPECT_TRUE(
        exists(project.path() + QStringLiteral("/.claude/skills/processing-pdfs/SKILL.md")));
    // The library copy is opened in the editor, not the project copy.
    ASSERT_TRUE(state->selectedFile());
    EXPECT_EQ(state->selectedFile()->path(), folder + QStringLiteral("/SKILL.md"));
    EXPECT_EQ(state->editorContent(),
              QString::fromUtf8(read(folder + QStringLiteral("/SKILL.md"))));
    // Nothing of the build is left beside it.
    EXPECT_EQ(
        QDir(personalFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList{QStringLiteral("processing-pdfs")});
}

// Another skill whose frontmatter carries the same name must not be the one installed.
TEST_F(NewSkillWizardTest, InstallPicksTheNewSkillByItsFolder) {
    const Project project = addProject(QStringLiteral("app"));
    // aaa holds another skill whose frontmatter is also named pdf. The install must go by the new
    // skill's folder and copy its bytes.
    write(personalFolder() + QStringLiteral("/aaa/SKILL.md"),
          "---\nname: pdf\ndescription: other skill\n---\n\n# Other\n");
    createSkill(QStringLiteral("pdf"));
    EXPECT_FALSE(wizard->showErrorAlert()) << wizard->errorMessage().toStdString();
    const QString installed = project.path() + QStringLiteral("/.claude/skills/pdf/SKILL.md");
    ASSERT_TRUE(exists(installed));
    EXPECT_EQ(read(installed), read(skillFile(QStringLiteral("pdf"))));
}

TEST_F(NewSkillWizardTest, FailedInstallSaysSkillCreatedAndKeepsTheSheet) {
    const Project project = addProject(QStringLiteral("app"));
    // A plain file sits at the project's .claude path, so the install cannot make its folders; the
    // library copy is already written by then.
    write(project.path() + QStringLiteral("/.claude"), "a file where a folder must go\n");
    QSignalSpy dismissed(wizard.get(), &NewSkillWizard::dismissRequested);
    createSkill(QStringLiteral("processing-pdfs"));
    // The alert reports the library copy as created and the install as failed. Nothing opens and
    // the sheet stays.
    EXPECT_TRUE(wizard->showErrorAlert());
    EXPECT_EQ(wizard->errorTitle(), QStringLiteral("Skill Created"));
    EXPECT_TRUE(wizard->errorMessage().startsWith(
        QStringLiteral("Skill was created in your library, but failed to install to project: ")));
    EXPECT_EQ(dismissed.count(), 0);
    EXPECT_FALSE(state->selectedFile());
    EXPECT_EQ(state->skillLibrary()->personalSkills().size(), 1);
    // Pressing Create again asks to replace the skill now in the library.
    wizard->dismissErrorAlert();
    wizard->create();
    EXPECT_TRUE(wizard->showFolderExistsAlert());
}

TEST_F(NewSkillWizardTest, ReplaceNamesEveryCopyItReplaces) {
    const Project project = addProject(QStringLiteral("app"));
    wizard->setSkillName(QStringLiteral("pdf"));
    wizard->setSkillDescription(QStringLiteral("Extracts text from PDF files. Use when needed."));
    const QString libraryCopy = skillFile(QStringLiteral("pdf"));
    const QString projectCopy = project.path() + QStringLiteral("/.claude/skills/pdf/SKILL.md");

    // Only the project copy exists at first, so the message names the project alone.
    write(projectCopy);
    wizard->create();
    ASSERT_TRUE(wizard->showFolderExistsAlert());
    EXPECT_EQ(wizard->folderExistsTitle(), QStringLiteral("Skill Already Exists"));
    EXPECT_EQ(wizard->folderExistsMessage(),
              QStringLiteral("A skill named 'pdf' already exists in the project 'app'. Do you "
                             "want to replace it?"));
    wizard->dismissFolderExistsAlert();

    // With both copies present, the message asks to replace both; switching install off drops the
    // project from it.
    write(libraryCopy);
    EXPECT_EQ(wizard->folderExistsMessage(),
              QStringLiteral("A skill named 'pdf' already exists in your library and in the "
                             "project 'app'. Do you want to replace both?"));
    wizard->setInstallToProject(false);
    EXPECT_EQ(wizard->folderExistsMessage(),
              QStringLiteral("A skill named 'pdf' already exists in your library. Do you want to "
                             "replace it?"));

    // Cancel writes nothing; Replace writes both copies anew.
    wizard->setInstallToProject(true);
    wizard->create();
    // Cancel leaves the library copy's old text.
    wizard->dismissFolderExistsAlert();
    EXPECT_EQ(read(libraryCopy), "old\n");
    wizard->replaceExisting();
    EXPECT_FALSE(wizard->showErrorAlert()) << wizard->errorMessage().toStdString();
    EXPECT_EQ(QString::fromUtf8(read(libraryCopy)), wizard->previewContent());
    // Both copies end with the same new text.
    EXPECT_EQ(read(projectCopy), read(libraryCopy));
}

TEST_F(NewSkillWizardTest, ProjectThatIsTheLibraryRaisesNoSecondCopy) {
    // The home folder itself becomes a project, so its project skill folder is the library folder,
    // and the question names the library only.
    state->addProject(QUrl::fromLocalFile(home()));
    wizard->setSkillName(QStringLiteral("pdf"));
    wizard->setSkillDescription(QStringLiteral("Extracts text from PDF files. Use when needed."));
    write(skillFile(QStringLiteral("pdf")));
    EXPECT_EQ(wizard->folderExistsMessage(),
              QStringLiteral("A skill named 'pdf' already exists in your library. Do you want to "
                             "replace it?"));
}

// A replace that cannot be completed leaves the old skill whole: a folder,
// or a link to a skill kept elsewhere.
TEST_F(NewSkillWizardTest, FailedReplaceKeepsTheOldSkill) {
    // One old skill is a link to a folder kept elsewhere and one is a plain folder. Installing is
    // off, so only the library copy is at stake.
    const QString elsewhere = home() + QStringLiteral("/kept/pdf-linked");
    write(elsewhere + QStringLiteral("/SKILL.md"));
    ASSERT_TRUE(link(elsewhere, personalFolder() + QStringLiteral("/pdf-linked")));
    write(skillFile(QStringLiteral("pdf-folder")));
    wizard->setInstallToProject(false);
    for (const QString& name : {QStringLiteral("pdf-folder"), QStringLiteral("pdf-linked")}) {
        wizard->setSkillName(name);
        wizard->setSkillDescription(
            QStringLiteral("Extracts text from PDF files. Use when needed."));
        wizard->create();
        ASSERT_TRUE(wizard->showFolderExistsAlert()) << name.toStdString();
        // The snapshot is taken with the question up and before the replace, so the failed replace
        // must change nothing.
        const auto before = snapshotHome();
        {
            // Large enough to bypass any write buffer, so the write itself fails.
            wizard->setSkillDescription(QString(40000, u'x'));
            FileSizeLimit limit(8);
            // The limit ends with the block, so later writes in the test run without it.
            wizard->replaceExisting();
        }
        EXPECT_TRUE(wizard->showErrorAlert()) << name.toStdString();
        EXPECT_EQ(wizard->errorTitle(), QStringLiteral("Failed to Create Skill"));
        EXPECT_TRUE(wizard->errorMessage().startsWith(QStringLiteral("Failed to write file: ")))
            << wizard->errorMessage().toStdString();
        wizard->dismissErrorAlert();
        // The folder, or the link and what it points to, are as they were.
        EXPECT_EQ(snapshotHome(), before) << name.toStdString();
    }
    // A replace that works puts a real folder in the link's place and leaves its target alone.
    wizard->setSkillDescription(QStringLiteral("Extracts text from PDF files. Use when needed."));
    // The loop's last name, pdf-linked, is still typed, so this replace acts on the link.
    wizard->create();
    wizard->replaceExisting();
    EXPECT_FALSE(QFileInfo(personalFolder() + QStringLiteral("/pdf-linked")).isSymLink());
    EXPECT_EQ(read(elsewhere + QStringLiteral("/SKILL.md")), "old\n");
}

TEST_F(NewSkillWizardTest, FailedFreshSkillLeavesNothingBehind) {
    const auto before = snapshotHome();
    // Installing off, so only the library folder is at stake.
    wizard->setInstallToProject(false);
    wizard->setSkillName(QStringLiteral("pdf"));
    wizard->setSkillDescription(QStringLiteral("Extracts text from PDF files. Use when needed."));
    ASSERT_TRUE(wizard->canCreate());
    {
        wizard->setSkillDescription(QString(40000, u'x'));
        FileSizeLimit limit(8);
        // The creator, called directly and unasked, fails while writing a fresh skill. No
        // half-made folder may remain.
        wizard->createClaudeSkill(false);
    }
    EXPECT_TRUE(wizard->showErrorAlert());
    EXPECT_EQ(snapshotHome(), before);
}

TEST_F(NewSkillWizardTest, DeclinedUnsavedQuestionWritesNothing) {
    int asked = 0;
    // Counts how often the question is asked; declining it must stop the create before anything is
    // written.
    wizard->setOpenConfirmation([&asked] {
        ++asked;
        return false;
    });
    QSignalSpy dismissed(wizard.get(), &NewSkillWizard::dismissRequested);
    const auto before = snapshotHome();
    createSkill(QStringLiteral("pdf"));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(snapshotHome(), before);
    EXPECT_EQ(dismissed.count(), 0);
}

TEST_F(NewSkillWizardTest, DisappearingClearsTheTargetFolder) {
    // Set after SetUp's appear(), so this checks that disappear() clears the folder even when
    // appear() never took it up.
    flags.setWizardTargetFolder(QUrl::fromLocalFile(home()));
    wizard->disappear();
    EXPECT_FALSE(flags.wizardTargetFolder());
}

TEST_F(NewSkillWizardTest, FooterCountsAndTemplateCards) {
    EXPECT_EQ(wizard->selectedAdditionalFilesCount(), 0);
    wizard->selectTemplate(QStringLiteral("scripts"));
    // The footer counts the chosen template's extra files: 2 for scripts.
    EXPECT_EQ(wizard->selectedAdditionalFilesCount(), 2);
    const QList<NewSkillWizard::TemplateRow> rows = wizard->templateRows();
    QStringList ids;
    QList<int> counts;
    for (const auto& row : rows) {
        ids.append(row.id);
        counts.append(row.additionalFilesCount);
        EXPECT_EQ(row.isSelected, row.id == u"scripts");
    }
    // Cards come in the table's order with only the chosen one marked, and the counts follow the
    // same order.
    EXPECT_EQ(ids, (QStringList{"simple", "scripts", "reference", "workflow", "code-review",
                                "data-processing"}));
    EXPECT_EQ(counts, (QList<int>{0, 2, 3, 0, 0, 1}));
}

TEST_F(NewSkillWizardTest, RuleIsWrittenRescannedAndOpened) {
    const Project project = addProject(QStringLiteral("app"));
    wizard->setSelectedType(SkillType::cursorRule);
    // This rule kind starts on its always template, whose content is the preview.
    EXPECT_EQ(wizard->selectedTemplateId(SkillType::cursorRule), QStringLiteral("always"));
    EXPECT_EQ(wizard->previewContent(), CursorRuleTemplate::all().first().content);
    wizard->setSkillName(QStringLiteral("typescript-rules"));
    // Rule locations are relative to the project and end with the name plus .mdc.
    EXPECT_EQ(wizard->locationPath(), QStringLiteral(".cursor/rules/typescript-rules.mdc"));
    QSignalSpy dismissed(wizard.get(), &NewSkillWizard::dismissRequested);
    wizard->create();
    const QString path = project.path() + QStringLiteral("/.cursor/rules/typescript-rules.mdc");
    EXPECT_EQ(QString::fromUtf8(read(path)), CursorRuleTemplate::all().first().content);
    EXPECT_EQ(dismissed.count(), 1);
    ASSERT_TRUE(state->selectedFile());
    EXPECT_EQ(state->selectedFile()->path(), path);
    // The library is rescanned after the write, so the new rule already has its row.
    const auto rules = state->skillLibrary()->projectRules().value(project.id);
    EXPECT_TRUE(std::any_of(rules.begin(), rules.end(), [](const SkillLibrary::ProjectRule& rule) {
        return rule.name == u"typescript-rules.mdc";
    }));
}

// A rule switched off is still the rule: a new one of its name asks first,
// and Replace leaves one file, enabled, and one row in the library.
TEST_F(NewSkillWizardTest, ANewRuleBesideItsDisabledTwinAsksAndReplacesIt) {
    const Project project = addProject(QStringLiteral("app"));
    struct Case {
        SkillType type;
        QString twin;
        QString title;
        // Each case's creator, called with false, as for a create that was not asked about.
        void (NewSkillWizard::*creator)(bool);
    };
    const Case cases[] = {
        {SkillType::cursorRule, ".cursor/rules/x.mdc", "Rule Already Exists",
         &NewSkillWizard::createCursorRule},
        {SkillType::windsurfRule, ".windsurf/rules/x.md", "File Already Exists",
         &NewSkillWizard::createWindsurfRule},
        {SkillType::windsurfWorkflow, ".windsurf/workflows/x.md", "File Already Exists",
         &NewSkillWizard::createWindsurfWorkflow},
        {SkillType::copilotInstruction, ".github/instructions/x.instructions.md",
         "Instruction Already Exists", &NewSkillWizard::createCopilotInstruction},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.twin.toStdString());
        const QString path = project.path() + u'/' + c.twin;
        // Only the switched-off twin is there: the path plus .disabled.
        write(path + QStringLiteral(".disabled"), "switched off\n");
        // Rescanned so the library knows about the twin before the sheet checks names.
        state->skillLibrary()->scanProjectRules(project);
        wizard->setSelectedType(c.type);
        wizard->setSkillName(QStringLiteral("x"));

        const auto before = snapshotHome();
        wizard->create();
        ASSERT_TRUE(wizard->showFolderExistsAlert());
        EXPECT_EQ(wizard->folderExistsTitle(), c.title);
        // The question alone writes nothing.
        EXPECT_EQ(snapshotHome(), before);
        wizard->dismissFolderExistsAlert();
        // Even unasked, the creator does not write beside the twin.
        (wizard.get()->*c.creator)(false);
        // The creator refuses with an error rather than writing, and home stays as it was.
        EXPECT_TRUE(wizard->showErrorAlert());
        EXPECT_EQ(snapshotHome(), before);
        wizard->dismissErrorAlert();

        // Replace writes the rule enabled, removes the twin, and leaves one library row for it.
        wizard->replaceExisting();
        EXPECT_FALSE(wizard->showErrorAlert()) << wizard->errorMessage().toStdString();
        EXPECT_EQ(QString::fromUtf8(read(path)), wizard->previewContent());
        EXPECT_FALSE(exists(path + QStringLiteral(".disabled")));
        QStringList rows;
        for (const auto& rule : state->skillLibrary()->projectRules().value(project.id)) {
            if (rule.type == c.type)
                rows.append(rule.name + (rule.isEnabled ? "" : " (disabled)"));
        }
        EXPECT_EQ(rows, QStringList{QFileInfo(path).fileName()});
        // Nothing of the swap is left beside it.
        EXPECT_EQ(QDir(QFileInfo(path).path())
                      .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QFileInfo(path).fileName()});
    }
}

// The personal ~/.claude folder is where Claude Code reads skills, not a
// project the other assistants read: after opening a personal skill the sheet
// has no project for them until a file of a real project is open.
TEST_F(NewSkillWizardTest, PersonalClaudeFolderIsNoProjectForTheProjectKinds) {
    // Opening a personal skill makes the project named .claude the current one.
    const QString skillPath = write(skillFile(QStringLiteral("pdf")));
    const Project claudeFolder = addProject(QStringLiteral(".claude"));
    const Project app = addProject(QStringLiteral("app"));
    state->openFile(FileItem::make(skillPath));
    ASSERT_EQ(state->currentProject()->id, claudeFolder.id);

    // Every project kind must find no project, so neither create nor replaceExisting writes
    // anything.
    for (SkillType type : {SkillType::cursorRule, SkillType::windsurfRule,
                           SkillType::windsurfWorkflow, SkillType::copilotInstruction}) {
        SCOPED_TRACE(skillTypeName(type).toStdString());
        wizard->setSelectedType(type);
        wizard->setSkillName(QStringLiteral("typescript-rules"));
        EXPECT_FALSE(wizard->currentProject());
        EXPECT_FALSE(wizard->hasTarget());
        EXPECT_FALSE(wizard->canCreate());
        const auto before = snapshotHome();
        wizard->create();
        wizard->replaceExisting();
        EXPECT_EQ(snapshotHome(), before);
    }

    // Opening a file of app makes it current. The last kind from the loop is still selected, so
    // create writes an instruction file under app and none under the .claude project.
    state->openFile(FileItem::make(write(app.path() + QStringLiteral("/CLAUDE.md"))));
    ASSERT_TRUE(wizard->currentProject());
    EXPECT_EQ(wizard->currentProject()->id, app.id);
    wizard->create();
    EXPECT_TRUE(exists(app.path() + QStringLiteral("/.github/instructions/"
                                                   "typescript-rules.instructions.md")));
    EXPECT_FALSE(exists(claudeFolder.path() + QStringLiteral("/.github")));
}

TEST_F(NewSkillWizardTest, WindsurfRuleAndWorkflowOfOneNameDoNotCollide) {
    const Project project = addProject(QStringLiteral("app"));
    // Same name for both kinds; their folders differ, so neither create asks.
    wizard->setSkillName(QStringLiteral("deploy"));
    for (SkillType type : {SkillType::windsurfRule, SkillType::windsurfWorkflow}) {
        wizard->setSelectedType(type);
        wizard->create();
        EXPECT_FALSE(wizard->showFolderExistsAlert());
    }
    EXPECT_TRUE(exists(project.path() + QStringLiteral("/.windsurf/rules/deploy.md")));
    EXPECT_TRUE(exists(project.path() + QStringLiteral("/.windsurf/workflows/deploy.md")));
    // The workflow kind is still selected and its file now exists, so this create asks.
    wizard->create();
    EXPECT_TRUE(wizard->showFolderExistsAlert());
    EXPECT_EQ(wizard->folderExistsTitle(), QStringLiteral("File Already Exists"));
    EXPECT_EQ(wizard->folderExistsMessage(),
              QStringLiteral("A file named 'deploy' already exists. Do you want to replace it?"));
}

// A folder in the rule's place is never removed; a link there is replaced
// itself and what it points to is left alone.
TEST_F(NewSkillWizardTest, ReplacingARuleKeepsAFolderAndNeverWritesThroughALink) {
    const Project project = addProject(QStringLiteral("app"));
    const QString rules = project.path() + QStringLiteral("/.github/instructions");
    // A folder holding a file sits where the api instruction would go.
    write(rules + QStringLiteral("/api.instructions.md/inside.md"));
    const QString elsewhere = write(home() + QStringLiteral("/shared.md"), "shared\n");
    // web's instruction file is a link to a file outside the project.
    ASSERT_TRUE(link(elsewhere, rules + QStringLiteral("/web.instructions.md")));
    wizard->setSelectedType(SkillType::copilotInstruction);

    wizard->setSkillName(QStringLiteral("api"));
    wizard->create();
    ASSERT_TRUE(wizard->showFolderExistsAlert());
    EXPECT_EQ(wizard->folderExistsTitle(), QStringLiteral("Instruction Already Exists"));
    const auto before = snapshotHome();
    // Replace refuses the folder with a message saying so, and changes nothing.
    wizard->replaceExisting();
    EXPECT_TRUE(wizard->showErrorAlert());
    EXPECT_EQ(wizard->errorTitle(), QStringLiteral("Failed to Create Instruction"));
    EXPECT_TRUE(wizard->errorMessage().contains(QStringLiteral("is a folder")))
        << wizard->errorMessage().toStdString();
    EXPECT_EQ(snapshotHome(), before);
    wizard->dismissErrorAlert();

    wizard->setSkillName(QStringLiteral("web"));
    wizard->create();
    ASSERT_TRUE(wizard->showFolderExistsAlert());
    // The link is replaced by a plain file, and its target keeps its text.
    wizard->replaceExisting();
    EXPECT_FALSE(wizard->showErrorAlert()) << wizard->errorMessage().toStdString();
    EXPECT_EQ(read(elsewhere), "shared\n");
    EXPECT_FALSE(QFileInfo(rules + QStringLiteral("/web.instructions.md")).isSymLink());
}

// Only the text after the last dot of the last path component counts, in any letter case.
// README.MD and a.YAML match, archive.tar.gz goes by gz, and a dot in a folder name is ignored. No
// extension or an unknown one gives doc.
TEST(DirectoryPreviewTest, FileIconFollowsTheLastExtension) {
    const std::pair<QString, QString> cases[] = {
        {"README.MD", "doc.text"},
        {"notes.markdown", "doc.text"},
        {"rule.mdc", "cursorarrow.rays"},
        {"config.json", "curlybraces"},
        {"a.yml", "list.bullet.rectangle"},
        {"a.YAML", "list.bullet.rectangle"},
        {"scripts/main.sh", "terminal"},
        {"run.bash", "terminal"},
        {"scripts/analyze.py", "chevron.left.forwardslash.chevron.right"},
        {"Makefile", "doc"},
        {"archive.tar.gz", "doc"},
        {"dir.d/file", "doc"},
        {"", "doc"},
    };
    for (const auto& [name, symbol] : cases)
        EXPECT_EQ(fileIcon(name), symbol) << name.toStdString();
}

TEST(DirectoryPreviewTest, RowsPerKind) {
    using Role = DirectoryPreviewRow::Role;
    // The reference template is looked up by id rather than by its place in the list.
    const SkillTemplate* reference = nullptr;
    for (const SkillTemplate& row : SkillTemplate::templates()) {
        if (row.id == u"reference")
            reference = &row;
    }
    ASSERT_TRUE(reference);
    // A skill shows its folder, SKILL.md, and the template's extra files in the template's order.
    EXPECT_EQ(directoryPreviewRows(SkillType::claudeSkill, QStringLiteral("name"), *reference),
              (QList<DirectoryPreviewRow>{{Role::folder, "folder.fill", "name"},
                                          {Role::mainFile, "doc.text.fill", "SKILL.md"},
                                          {Role::supportingFile, "doc.text", "ADVANCED.md"},
                                          {Role::supportingFile, "doc.text", "REFERENCE.md"},
                                          {Role::supportingFile, "doc.text", "EXAMPLES.md"}}));
    // A rule kind shows its folder and one file; the template's extra files do not appear.
    EXPECT_EQ(directoryPreviewRows(SkillType::cursorRule, QStringLiteral("name"), *reference),
              (QList<DirectoryPreviewRow>{{Role::folder, "folder.fill", ".cursor/rules"},
                                          {Role::mainFile, "doc.text.fill", "name.mdc"}}));
    // With no template, a skill has only its folder and main file.
    EXPECT_EQ(
        directoryPreviewRows(SkillType::claudeSkill, QStringLiteral("x"), std::nullopt).size(), 2);
}

} // namespace
