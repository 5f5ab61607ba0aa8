/*
 * Drives the new-skill sheet of the main window end to end, through a fixture that opens it from
 * the window's action and rejects it after each test. Tests type into the name and description
 * fields and press keys and buttons. They then check the files written to the home library and to
 * the project, the editor's selection and the window's flags. Other tests check the sheet's look:
 * type pills that swap the form, template cards navigable as a keyboard grid, fades, text
 * opacities, elision and the warning symbol's colour. In every refusal or failure shown here, the
 * sheet stays open.
 */
#include "app/content_view.h"
#include "app/panel_hooks.h"
#include "library/skill_library.h"
#include "wizards/new_skill_wizard.h"
#include "wizards_views/new_skill_wizard_sheet.h"
#include "wizards_views/skill_type_pill.h"
#include "wizards_views/template_card.h"
#include "workspace/editor_state.h"

#include "app/app_fixture.h"
#include "support/motion_on.h"
#include "support/test_support.h"
#include "ui/elided_label.h"
#include "ui/failure_alert.h"
#include "ui/focus_ring.h"
#include "ui/named_colors.h"
#include "wizards_views/wizard_sheet_fixture.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QVariantAnimation>

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// type() uses this unless a test passes its own, so the name alone decides whether Create is
// enabled.
const QString validDescription =
    QStringLiteral("Extracts text from PDF files. Use when working with PDF documents.");

// One project, "app", with a CLAUDE.md.
class NewSkillWizardSheetTest : public WizardSheetFixture<NewSkillWizardSheet> {
protected:
    // The file named here is the one the unsaved-changes test opens and edits inside the project.
    NewSkillWizardSheetTest()
        : WizardSheetFixture(QStringLiteral("CLAUDE.md")) {}

    // The fixture looks here for the open sheet; it is null once the sheet has closed.
    QDialog* currentSheet() const override { return window->newSkillWizard(); }
    // Opening goes through the window's action, as a menu item would.
    void requestSheet() override { window->newSkillAction()->trigger(); }
    static void type(NewSkillWizardSheet* sheet, const QString& name,
                     const QString& description = validDescription) {
        // Focus comes first so the key clicks pass through the field's own input handling, which
        // lowers capitals as typed; the description is set directly since only its value matters.
        sheet->nameField()->setFocus();
        QTest::keyClicks(sheet->nameField(), name);
        sheet->descriptionField()->setPlainText(description);
    }
    // Path of a skill in the user's library under the temporary home, as opposed to the copy
    // installed under the project root.
    QString librarySkill(const QString& name) const {
        return home() + QStringLiteral("/.claude/skills/") + name + QStringLiteral("/SKILL.md");
    }
    static bool closed(ContentView& window) {
        // A zero wait runs pending events, so a close posted by the sheet has taken effect before
        // the window's sheet pointer and its flag are checked.
        QTest::qWait(0);
        return window.newSkillWizard() == nullptr && !window.viewFlags()->showNewSkillWizard();
    }
    static QWidget* focused() { return QApplication::focusWidget(); }
    static void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // A null widget makes QTest send the key to whichever widget has focus, so keyboard tests
        // follow focus as a user would.
        QTest::keyClick(static_cast<QWidget*>(nullptr), key, modifiers);
    }
    static QList<bool> chosen(NewSkillWizardSheet* sheet) {
        // One flag per card in order, so a whole selection is compared in one assertion, e.g.
        // {false, false, true, false, false, false}.
        QList<bool> out;
        for (TemplateCard* card : sheet->templateCards())
            out.append(card->isSelected());
        return out;
    }
};

// The most opaque pixel of a label's symbol.
QColor strongestPixel(const QLabel* label) {
    const QImage image = label->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    // Starts fully transparent so the first pixel with any opacity replaces it; ties keep the
    // first found in row order, and an empty pixmap yields the transparent colour. Antialiased
    // edges are fainter, so the most opaque pixel carries the symbol's drawn colour.
    QColor best(0, 0, 0, 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() > best.alpha())
                best = pixel;
        }
    }
    return best;
}

TEST_F(NewSkillWizardSheetTest, CreatingASkillWritesInstallsOpensAndCloses) {
    // A target folder set beforehand must be cleared once the sheet closes, as the last check
    // shows.
    flags()->setWizardTargetFolder(QUrl::fromLocalFile(root));
    NewSkillWizardSheet* opened = openSheet();
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->size(), QSize(900, 700));
    // Create starts disabled while the name field is empty.
    EXPECT_FALSE(opened->createButton()->isEnabled());
    EXPECT_EQ(opened->createButton()->text(), QStringLiteral("Create Skill"));
    type(opened, QStringLiteral("Processing-PDFs")); // capitals turn lower case as typed
    EXPECT_EQ(opened->nameField()->text(), QStringLiteral("processing-pdfs"));
    ASSERT_TRUE(opened->createButton()->isEnabled());
    // Return in the name field submits the form like the Create button.
    QTest::keyClick(opened->nameField(), Qt::Key_Return);

    // The skill lands both in the home library and in the project's own skills folder.
    ASSERT_TRUE(QFileInfo::exists(librarySkill(QStringLiteral("processing-pdfs"))));
    EXPECT_TRUE(
        QFileInfo::exists(root + QStringLiteral("/.claude/skills/processing-pdfs/SKILL.md")));
    EXPECT_TRUE(findItem(*state(), QStringLiteral("processing-pdfs")).has_value()); // rescanned
    // The new library file becomes the editor's selected file.
    ASSERT_TRUE(state()->selectedFile());
    EXPECT_EQ(state()->selectedFile()->path(), librarySkill(QStringLiteral("processing-pdfs")));
    EXPECT_TRUE(closed(*window));
    EXPECT_FALSE(flags()->wizardTargetFolder());
}

TEST_F(NewSkillWizardSheetTest, TypePillsSwitchTheFormAndKeepEachKindsTemplate) {
    NewSkillWizardSheet* opened = openSheet();
    ASSERT_TRUE(opened);
    // Five kinds; the first is selected when the sheet opens.
    ASSERT_EQ(opened->typePills().size(), 5);
    EXPECT_TRUE(opened->typePills().first()->isSelected());
    EXPECT_TRUE(opened->descriptionField()->isVisible());
    opened->descriptionField()->setPlainText(QStringLiteral("kept"));
    opened->typePills()[1]->click();
    // The rule kind hides the description field and renames the button.
    EXPECT_EQ(opened->wizard()->selectedType(), SkillType::cursorRule);
    EXPECT_FALSE(opened->descriptionField()->isVisible());
    EXPECT_EQ(opened->createButton()->text(), QStringLiteral("Create Rule"));
    opened->typePills()[0]->click();
    EXPECT_TRUE(opened->descriptionField()->isVisible());
    // Text entered for a kind survives switching away and back.
    EXPECT_EQ(opened->descriptionField()->toPlainText(), QStringLiteral("kept"));
    // The skill cards: "simple" chosen; "Skill with Scripts" adds two files.
    ASSERT_EQ(opened->templateCards().size(), 6);
    EXPECT_TRUE(opened->templateCards()[0]->isSelected());
    EXPECT_EQ(opened->templateCards()[1]->filesLine(), QStringLiteral("+2 files"));
    // A template with no extra files shows a single space rather than an empty line.
    EXPECT_EQ(opened->templateCards()[0]->filesLine(), QStringLiteral(" "));
    opened->templateCards()[1]->click();
    EXPECT_TRUE(opened->templateCards()[1]->isSelected());
    // The cards form one exclusive choice.
    EXPECT_FALSE(opened->templateCards()[0]->isSelected());
}

TEST_F(NewSkillWizardSheetTest, RefusedNamesDisableCreateAndReturnDoesNothing) {
    NewSkillWizardSheet* opened = openSheet();
    ASSERT_TRUE(opened);
    // Snapshot of the library folder, to prove afterwards that nothing was added.
    const auto before = QDir(home() + QStringLiteral("/.claude/skills")).entryList();
    // A path-like name is refused, which leaves Create disabled.
    type(opened, QStringLiteral("../x"));
    EXPECT_FALSE(opened->createButton()->isEnabled());
    // Return on a refused name neither writes nor closes.
    QTest::keyClick(opened->nameField(), Qt::Key_Return);
    EXPECT_EQ(sheet(), opened);
    EXPECT_TRUE(opened->isVisible());
    EXPECT_EQ(QDir(home() + QStringLiteral("/.claude/skills")).entryList(), before);
}

TEST_F(NewSkillWizardSheetTest, CancelledReplaceWritesNothingAndKeepsTheSheet) {
    // A skill already in the library makes Create ask before replacing it.
    testsupport::writeFile(librarySkill(QStringLiteral("pdf")), "old\n");
    NewSkillWizardSheet* opened = openSheet();
    ASSERT_TRUE(opened);
    type(opened, QStringLiteral("pdf"));
    QString text;
    QString message;
    // The next message box is answered Cancel, with its title and text captured for the checks
    // below.
    answerNextMessageBox(QStringLiteral("Cancel"), &text, &message);
    opened->createButton()->click();
    EXPECT_EQ(text, QStringLiteral("Skill Already Exists"));
    EXPECT_EQ(message, QStringLiteral("A skill named 'pdf' already exists in your library. Do you "
                                      "want to replace it?"));
    EXPECT_EQ(testsupport::readFile(librarySkill(QStringLiteral("pdf"))), "old\n");
    EXPECT_EQ(sheet(), opened);

    answerNextMessageBox(QStringLiteral("Replace"), &text, &message);
    // After Replace, the written file matches the preview the sheet shows.
    opened->createButton()->click();
    EXPECT_EQ(QString::fromUtf8(testsupport::readFile(librarySkill(QStringLiteral("pdf")))),
              opened->previewText()->toPlainText());
    EXPECT_TRUE(closed(*window));
}

TEST_F(NewSkillWizardSheetTest, FailedInstallShowsTheAlertAndKeepsTheSheet) {
    // A plain file where the project's .claude folder must go makes the project install fail after
    // the library write succeeds, hence the "Skill Created" summary paired with a failure reason.
    testsupport::writeFile(root + QStringLiteral("/.claude"), "a file where a folder must go\n");
    NewSkillWizardSheet* opened = openSheet();
    ASSERT_TRUE(opened);
    type(opened, QStringLiteral("pdf"));
    QString text;
    QString message;
    // Captures the failure alert instead of showing it.
    setFailureAlertHandler([&](const QString& summary, const QString& reason) {
        text = summary;
        message = reason;
    });
    opened->createButton()->click();
    // Cleared at once, since the handler holds references to this test's locals.
    setFailureAlertHandler({});
    EXPECT_EQ(text, QStringLiteral("Skill Created"));
    EXPECT_TRUE(message.startsWith(
        QStringLiteral("Skill was created in your library, but failed to install to project: ")));
    EXPECT_EQ(sheet(), opened);
    EXPECT_TRUE(opened->isVisible());
    // The typed name is kept so the user can try again.
    EXPECT_EQ(opened->nameField()->text(), QStringLiteral("pdf"));
}

TEST_F(NewSkillWizardSheetTest, CancelledUnsavedQuestionKeepsBufferAndDisk) {
    const auto item = findItem(*state(), QStringLiteral("CLAUDE.md"));
    ASSERT_TRUE(item);
    // An edited, unsaved buffer makes Create ask about unsaved changes first.
    state()->selectFile(*item);
    state()->updateContent(QStringLiteral("edited\n"));
    NewSkillWizardSheet* opened = openSheet();
    ASSERT_TRUE(opened);
    type(opened, QStringLiteral("pdf"));
    // Cancelling that question stops the whole creation.
    unsavedAnswer = UnsavedChangesAnswer::cancel;
    opened->createButton()->click();
    EXPECT_EQ(unsavedQuestions.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(librarySkill(QStringLiteral("pdf"))));
    EXPECT_EQ(state()->editorContent(), QStringLiteral("edited\n"));
    EXPECT_TRUE(state()->hasUnsavedChanges());
    // The project file on disk keeps its original text.
    EXPECT_EQ(testsupport::readFile(root + QStringLiteral("/CLAUDE.md")), "# CLAUDE.md\n");
    EXPECT_EQ(sheet(), opened);
}

TEST_F(NewSkillWizardSheetTest, EscapeClosesLikeCancelAndWritesNothing) {
    flags()->setWizardTargetFolder(QUrl::fromLocalFile(root));
    NewSkillWizardSheet* opened = openSheet();
    ASSERT_TRUE(opened);
    type(opened, QStringLiteral("pdf"));
    // Escape closes the sheet like Cancel.
    QTest::keyClick(opened->nameField(), Qt::Key_Escape);
    EXPECT_TRUE(closed(*window));
    EXPECT_FALSE(QFileInfo::exists(librarySkill(QStringLiteral("pdf"))));
    EXPECT_FALSE(flags()->wizardTargetFolder());
}

TEST_F(NewSkillWizardSheetTest, ATemplateCardIsChosenWithTheKeyboard) {
    NewSkillWizardSheet* opened = openSheet();
    ASSERT_TRUE(opened);
    // Focus checks are only meaningful once the sheet's window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(opened, testsupport::waitLimitMs));
    ASSERT_EQ(focused(), opened->nameField());
    const QList<TemplateCard*> cards = opened->templateCards();
    ASSERT_EQ(cards.size(), 6);

    // Name, description, then the cards, in reading order.
    key(Qt::Key_Tab);
    EXPECT_EQ(focused(), opened->descriptionField());
    key(Qt::Key_Tab);
    ASSERT_EQ(focused(), cards[0]);
    EXPECT_TRUE(showsFocusRing(cards[0]));
    // The arrow moves imply two cards per row: Right from card 0 reaches 1, Down from 1 reaches 3,
    // Left from 3 reaches 2.
    key(Qt::Key_Right);
    EXPECT_EQ(focused(), cards[1]);
    key(Qt::Key_Down);
    EXPECT_EQ(focused(), cards[3]);
    // Space chooses the focused card.
    key(Qt::Key_Space);
    EXPECT_EQ(chosen(opened), (QList<bool>{false, false, false, true, false, false}));
    key(Qt::Key_Left);
    EXPECT_EQ(focused(), cards[2]);
    // Return chooses the card; it does not press Create.
    key(Qt::Key_Return);
    EXPECT_EQ(chosen(opened), (QList<bool>{false, false, true, false, false, false}));
    EXPECT_EQ(sheet(), opened);
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    EXPECT_EQ(focused(), cards[0]) << "the first row of cards is the edge";
    key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), opened->descriptionField());

    // Back to the type pills: the arrows go along them, Return chooses.
    key(Qt::Key_Tab, Qt::ShiftModifier);
    key(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(focused(), opened->typePills().last());
    key(Qt::Key_Left);
    EXPECT_EQ(focused(), opened->typePills()[3]);
    // Return on the fourth pill selects its kind.
    key(Qt::Key_Return);
    EXPECT_EQ(opened->wizard()->selectedType(), SkillType::windsurfWorkflow);
    EXPECT_TRUE(opened->typePills()[3]->isSelected());
    // The new kind's cards follow the name field (its description is hidden).
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    EXPECT_EQ(focused(), opened->nameField());
    key(Qt::Key_Tab);
    EXPECT_EQ(focused(), opened->templateCards().first());
    EXPECT_EQ(sheet(), opened);
}

TEST_F(NewSkillWizardSheetTest, PillSelectionEasesOverAFifthOfASecond) {
    NewSkillWizardSheet* opened = openSheet();
    ASSERT_TRUE(opened);
    SkillTypePill* skill = opened->typePills()[0];
    SkillTypePill* rule = opened->typePills()[1];
    {
        // Motion is on only inside this block, and the fade checks below rely on it.
        MotionOn motion;
        rule->click();
        for (SkillTypePill* pill : {skill, rule}) {
            // Both the pill losing the selection and the pill gaining it fade.
            const QVariantAnimation* fade = pill->lookFade();
            ASSERT_TRUE(fade);
            // 200 ms, a fifth of a second.
            EXPECT_EQ(fade->duration(), 200);
            EXPECT_EQ(fade->easingCurve().type(), QEasingCurve::InOutQuad);
        }
        EXPECT_FALSE(opened->typePills()[2]->lookFade()) << "an unchanged pill stays still";
        // A finished fade is removed; waiting for that lets the block end with both pills at rest.
        ASSERT_TRUE(
            testsupport::waitUntil([&] { return !rule->lookFade() && !skill->lookFade(); }));
    }
    EXPECT_TRUE(rule->isSelected());
    EXPECT_FALSE(skill->isSelected());
    // Without motion the new look is there at once.
    skill->click();
    EXPECT_FALSE(skill->lookFade());
    EXPECT_TRUE(skill->isSelected());
}

TEST_F(NewSkillWizardSheetTest, ChosenCardsDrawTheirSecondaryTextsFaint) {
    NewSkillWizardSheet* opened = openSheet();
    ASSERT_TRUE(opened);
    TemplateCard* scripts = opened->templateCards()[1];
    // The second card is chosen so its secondary texts take the chosen style.
    scripts->click();
    ASSERT_TRUE(scripts->isSelected());
    EXPECT_EQ(scripts->descriptionLabel()->color(), NamedColor::white);
    EXPECT_DOUBLE_EQ(scripts->descriptionLabel()->colorOpacity(), 0.9);
    // The files line gets its faintness from its palette: white at about 80% opacity.
    const QColor files = scripts->filesLabel()->palette().color(QPalette::WindowText);
    EXPECT_EQ(files.rgb(), QColor(Qt::white).rgb());
    EXPECT_NEAR(files.alphaF(), 0.8, 0.01);
    // And so they are drawn over the card's accent glass.
    const QImage picture = scripts->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // A pixel near the bottom-right corner, away from the text, is taken as the card's glass
    // colour.
    const QColor glass = picture.pixelColor(scripts->width() - 6, scripts->height() - 6);
    // The brightest red value in an area marks where white text was drawn; one channel is enough
    // because white is 255 in all of them.
    const auto lightest = [&picture](const QRect& area) {
        int best = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                best = std::max(best, picture.pixelColor(x, y).red());
        }
        return best;
    };
    // White at 0.9 over the glass: with a glass red of 100 this expects 0.9 × 255 + 0.1 × 100 =
    // 239.5, within 16.
    EXPECT_NEAR(lightest(scripts->descriptionLabel()->geometry()), 0.9 * 255 + 0.1 * glass.red(),
                16);
    // The files line blends at 0.8: for the same glass, 0.8 × 255 + 0.2 × 100 = 224.
    EXPECT_NEAR(lightest(scripts->filesLabel()->geometry()), 0.8 * 255 + 0.2 * glass.red(), 16);
    // Not chosen: the tertiary style, whole.
    TemplateCard* simple = opened->templateCards()[0];
    // An unchosen card uses the tertiary colour at full opacity.
    EXPECT_EQ(simple->descriptionLabel()->color(), NamedColor::tertiary);
    EXPECT_DOUBLE_EQ(simple->descriptionLabel()->colorOpacity(), 1.0);
}

TEST_F(NewSkillWizardSheetTest, CardNamesTakeTwoLinesBeforeTheyAreCut) {
    NewSkillWizardSheet* opened = openSheet();
    ASSERT_TRUE(opened);
    // The rule kind's cards are checked; the zero wait lets their layout settle.
    opened->wizard()->setSelectedType(SkillType::cursorRule);
    QTest::qWait(0);
    // Every catalogue name fits: "Glob Pattern Rules" and "Agent Requested" whole.
    for (TemplateCard* card : opened->templateCards()) {
        SCOPED_TRACE(card->text().toStdString());
        EXPECT_FALSE(card->nameLabel()->isElided());
        EXPECT_LE(card->nameLabel()->displayedLines().size(), 2);
        // A name that fits gets no extra tooltip.
        EXPECT_EQ(card->elidedToolTip(), QString());
    }

    // A name too long for two lines is cut, and the card's tooltip holds it whole.
    TemplateCard card(QStringLiteral("A very long template name that goes on and on and on "
                                     "for longer than two lines"),
                      QStringLiteral("Does things"), QStringLiteral("doc"), false, 0);
    // A width of 170 forces the long name past two lines, so it must be cut.
    card.resize(170, card.height());
    card.show();
    QTest::qWait(0);
    EXPECT_TRUE(card.nameLabel()->isElided());
    EXPECT_EQ(card.nameLabel()->displayedLines().size(), 2);
    // The tooltip carries the full name, with the description on the next line.
    EXPECT_EQ(card.elidedToolTip(), card.text() + QStringLiteral("\nDoes things"));
}

TEST_F(NewSkillWizardSheetTest, TheFileNameKeepsItsEndingWhenCut) {
    NewSkillWizardSheet* opened = openSheet();
    ASSERT_TRUE(opened);
    opened->wizard()->setSelectedType(SkillType::cursorRule);
    const QString name =
        QStringLiteral("typescript-strict-rules-for-every-package-of-the-monorepo");
    // The name is far wider than the preview field and takes the rule kind's .mdc ending.
    opened->wizard()->setSkillName(name);
    QTest::qWait(0);
    ElidedLabel* fileName = opened->previewFileName();
    EXPECT_EQ(fileName->text(), name + QStringLiteral(".mdc"));
    // Narrower than the name: the middle goes, the ending stays.
    fileName->resize(fileName->fontMetrics().horizontalAdvance(fileName->text()) / 2,
                     fileName->height());
    EXPECT_TRUE(fileName->isElided());
    EXPECT_TRUE(fileName->displayedText().endsWith(QStringLiteral(".mdc")));
    // The elision character marks where the middle was removed.
    EXPECT_TRUE(fileName->displayedText().contains(QChar(0x2026)));
}

TEST_F(NewSkillWizardSheetTest, TheNoProjectWarningIsOrange) {
    NewSkillWizardSheet* opened = openSheet();
    ASSERT_TRUE(opened);
    // With no project left, the rule kind shows the warning.
    for (const Project& project : state()->projects())
        state()->removeProject(project);
    opened->wizard()->setSelectedType(SkillType::cursorRule);
    QTest::qWait(0);
    ASSERT_TRUE(opened->noProjectWarning()->isVisible());
    // The most opaque pixel gives the symbol's drawn colour, compared to the resolved orange
    // within 8 per channel.
    const QColor mark = strongestPixel(opened->noProjectSymbol());
    const QColor orange = resolveColor(NamedColor::orange);
    EXPECT_NEAR(mark.red(), orange.red(), 8);
    EXPECT_NEAR(mark.green(), orange.green(), 8);
    EXPECT_NEAR(mark.blue(), orange.blue(), 8);
}

} // namespace
