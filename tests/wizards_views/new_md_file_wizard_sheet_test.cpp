/*
 * UI tests for the sheet that creates an instruction file, opened with Ctrl+N over one project,
 * "app". Each test opens the sheet and drives it through its CLI tool pills, its selectable rows,
 * the bulk bar, the Create button or the keyboard. It then checks the file on disk, the file the
 * editor state selects, and whether the sheet closed. Answers to dialogs are scripted through
 * fixture hooks before the click that raises them: replace prompts, unsaved-changes questions,
 * folder panels and failure alerts. Two helpers read pixels from grabbed images to check the
 * colours and symbol opacity that are actually drawn.
 */
#include "app/content_view.h"
#include "app/panel_hooks.h"
#include "wizards/new_md_file_wizard.h"
#include "wizards_views/cli_tool_pill.h"
#include "wizards_views/new_md_file_wizard_sheet.h"
#include "wizards_views/selectable_row.h"
#include "workspace/editor_state.h"

#include "app/app_fixture.h"
#include "support/motion_on.h"
#include "support/test_support.h"
#include "ui/elided_label.h"
#include "ui/failure_alert.h"
#include "ui/focus_ring.h"
#include "ui/symbol_icon.h"
#include "wizards_views/wizard_sheet_fixture.h"

#include <QApplication>
#include <QImage>
#include <QScrollArea>
#include <QVariantAnimation>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// One project, "app", that has no instruction file yet.
class NewMDFileWizardSheetTest : public WizardSheetFixture<NewMDFileWizardSheet> {
protected:
    // The fixture project holds a README.md, whose disk content "# README.md\n" the
    // unsaved-changes test checks.
    NewMDFileWizardSheetTest()
        : WizardSheetFixture(QStringLiteral("README.md")) {}

    QDialog* currentSheet() const override { return window->newMDFileWizard(); }
    void requestSheet() override { QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier); }
    bool closed() const {
        // Waiting zero milliseconds lets queued events run, so a close that was deferred has
        // finished before both the window's pointer and the view flag are checked.
        QTest::qWait(0);
        return window->newMDFileWizard() == nullptr && !window->viewFlags()->showNewMDFileWizard();
    }
    QString claudeFile() const { return root + QStringLiteral("/CLAUDE.md"); }
    static QWidget* focused() { return QApplication::focusWidget(); }
    static void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // A null widget makes QTest deliver the key to whichever widget has focus, so the focus
        // chain itself is what gets tested.
        QTest::keyClick(static_cast<QWidget*>(nullptr), key, modifiers);
    }
    // Reads ticks from the wizard model rather than the row widgets, so model and view can be
    // checked against each other.
    static QList<bool> ticked(NewMDFileWizardSheet* sheet) {
        QList<bool> out;
        for (const NewMDFileWizard::Row& row : sheet->wizard()->rows())
            out.append(row.isSelected);
        return out;
    }
};

// The lightest and the darkest pixel of `area` in a picture of `widget`.
QColor extremePixel(QWidget* widget, const QRect& area, bool lightest) {
    // Converting to RGB32 compares colours as drawn on screen. Brightness is the sum of the three
    // channels, and a tie keeps the pixel found first.
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QColor best = image.pixelColor(area.topLeft());
    const auto sum = [](const QColor& c) { return c.red() + c.green() + c.blue(); };
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (lightest ? sum(pixel) > sum(best) : sum(pixel) < sum(best))
                best = pixel;
        }
    }
    return best;
}

// The highest opacity among a symbol's pixels.
int strongestAlpha(const QPixmap& pixmap) {
    // ARGB32 keeps alpha. The highest alpha measures how opaque a symbol is drawn, whatever its
    // shape or size.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    int best = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            best = std::max(best, qAlpha(image.pixel(x, y)));
    }
    return best;
}

TEST_F(NewMDFileWizardSheetTest, CreateWritesRescansOpensAndCloses) {
    // The target folder is set before opening, and must be cleared once the file is created.
    flags()->setWizardTargetFolder(QUrl::fromLocalFile(root));
    NewMDFileWizardSheet* opened = openSheet();
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->size(), QSize(900, 650));
    // Seven pills with the first chosen. Its six section rows start with the first three ticked,
    // so row 3 shows the empty circle.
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
    // Tokens are characters divided by four with integer division, so 12 characters show "~3
    // tokens".
    EXPECT_EQ(opened->sizeLine()->text(),
              QStringLiteral("%1 characters (~%2 tokens)").arg(characters).arg(characters / 4));

    // With a row not focused, Return presses Create. The written file must equal the preview, be
    // found by a rescan, be selected, and the sheet must close.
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
    // With no rows ticked, the preview still has 12 characters, but Create is disabled and Return
    // neither closes the sheet nor writes.
    opened->wizard()->clearSelection();
    EXPECT_FALSE(opened->createButton()->isEnabled());
    EXPECT_EQ(opened->sizeLine()->text(), QStringLiteral("12 characters (~3 tokens)"));
    QTest::keyClick(opened, Qt::Key_Return);
    EXPECT_EQ(sheet(), opened);
    EXPECT_FALSE(QFileInfo::exists(claudeFile()));
    // Templates: radio rows, one chosen, no bulk bar.
    opened->pills()[3]->click();
    // Radio-style rows mark the chosen one with this symbol, and a template is always chosen, so
    // Create is enabled again.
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
    // The folder panel will return this scripted "docs" folder. The file must land in its
    // ".github" subfolder.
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
    // Scripts a Cancel answer for the replace prompt and captures the prompt's title and text.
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
    // Counts alerts, so a failure reported twice would be caught.
    setFailureAlertHandler([&](const QString& summary, const QString& reason) {
        ++shown;
        text = summary;
        message = reason;
    });
    opened->createButton()->click();
    // The handler is cleared because the lambda refers to locals of this test that die when it
    // returns.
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
    // Cancelling the unsaved-changes question must stop the create. The edited buffer and
    // README.md on disk stay as they were.
    unsavedAnswer = UnsavedChangesAnswer::cancel;
    opened->createButton()->click();
    EXPECT_EQ(unsavedQuestions.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(claudeFile()));
    EXPECT_EQ(state()->editorContent(), QStringLiteral("edited\n"));
    EXPECT_EQ(testsupport::readFile(root + QStringLiteral("/README.md")), "# README.md\n");
    EXPECT_EQ(sheet(), opened);
}

TEST_F(NewMDFileWizardSheetTest, ASectionRowIsTickedWithTheKeyboard) {
    NewMDFileWizardSheet* opened = openSheet();
    ASSERT_TRUE(opened);
    ASSERT_TRUE(QTest::qWaitForWindowActive(opened, testsupport::waitLimitMs));
    // Tab reaches the pills, then the rows, each with its ring; no scroller stops it.
    QList<QWidget*> stops;
    // Tabs until a row has focus. The bound of 20 keeps the loop finite if rows are never reached.
    for (int i = 0; i < 20 && !qobject_cast<SelectableRow*>(focused()); ++i) {
        key(Qt::Key_Tab);
        ASSERT_TRUE(focused());
        stops.append(focused());
    }
    ASSERT_EQ(focused(), opened->rows()[0]);
    EXPECT_TRUE(showsFocusRing(opened->rows()[0]));
    for (CLIToolPill* pill : opened->pills())
        EXPECT_TRUE(stops.contains(pill));
    for (QWidget* stop : stops)
        EXPECT_FALSE(qobject_cast<QScrollArea*>(stop)) << stop->metaObject()->className();
    EXPECT_EQ(ticked(opened), (QList<bool>{true, true, true, false, false, false}));

    // Down to the fourth row; Space ticks it, Return unticks it; Create stays unpressed.
    for (int i = 0; i < 3; ++i)
        key(Qt::Key_Down);
    ASSERT_EQ(focused(), opened->rows()[3]);
    key(Qt::Key_Space);
    EXPECT_EQ(ticked(opened), (QList<bool>{true, true, true, true, false, false}));
    EXPECT_TRUE(opened->rows()[3]->isSelected());
    // On a focused row, Return toggles the tick instead of pressing the default Create button.
    key(Qt::Key_Return);
    EXPECT_EQ(ticked(opened), (QList<bool>{true, true, true, false, false, false}));
    EXPECT_EQ(sheet(), opened);
    EXPECT_FALSE(QFileInfo::exists(claudeFile()));
    // Five Downs from row 3 would pass the sixth and last row, so focus must stop there.
    for (int i = 0; i < 5; ++i)
        key(Qt::Key_Down);
    EXPECT_EQ(focused(), opened->rows().last()) << "the last row is the edge";

    // After the rows, the bulk buttons: Return presses the focused one, not Create.
    for (int i = 0; i < 3; ++i)
        key(Qt::Key_Tab);
    ASSERT_EQ(focused(), opened->bulkBar()->findChildren<QPushButton*>().last());
    key(Qt::Key_Return);
    EXPECT_EQ(ticked(opened), (QList<bool>{false, false, false, false, false, false}));
    EXPECT_EQ(sheet(), opened);
    for (int i = 0; i < 3; ++i)
        key(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(focused(), opened->rows().last());

    // Back to the pills: the arrows go along them; Space picks Cursor, whose
    // template rows come next in the tab order.
    for (int i = 0; i < 6; ++i)
        key(Qt::Key_Up);
    ASSERT_EQ(focused(), opened->rows()[0]);
    key(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(focused(), opened->pills().last());
    // Three Lefts move from the last pill, index 6, to pill 3.
    for (int i = 0; i < 3; ++i)
        key(Qt::Key_Left);
    ASSERT_EQ(focused(), opened->pills()[3]);
    key(Qt::Key_Space);
    EXPECT_EQ(opened->wizard()->selectedCLI(), CLITool::cursor);
    // Four Tabs from pill 3 pass pills 4, 5 and 6 and land on the first template row.
    for (int i = 0; i < 4; ++i)
        key(Qt::Key_Tab);
    ASSERT_EQ(focused(), opened->rows()[0]);
    key(Qt::Key_Down);
    // Return picks row 1 as a radio choice, which unpicks row 0.
    key(Qt::Key_Return);
    EXPECT_TRUE(opened->rows()[1]->isSelected());
    EXPECT_FALSE(opened->rows()[0]->isSelected());
    EXPECT_EQ(opened->rows()[1]->markerSymbol(), QStringLiteral("largecircle.fill.circle"));
}

TEST_F(NewMDFileWizardSheetTest, PillSelectionEasesAndSelectedRowsDrawTheirSecondaryTextsFaint) {
    NewMDFileWizardSheet* opened = openSheet();
    ASSERT_TRUE(opened);
    {
        // Motion is on only inside this block. Both the newly chosen pill and the one it replaces
        // fade over 200 ms.
        MotionOn motion;
        opened->pills()[1]->click();
        for (CLIToolPill* pill : {opened->pills()[0], opened->pills()[1]}) {
            const QVariantAnimation* fade = pill->lookFade();
            ASSERT_TRUE(fade);
            EXPECT_EQ(fade->duration(), 200);
            EXPECT_EQ(fade->easingCurve().type(), QEasingCurve::InOutQuad);
        }
        // Waits until the new pill's fade has ended, which is when lookFade returns null.
        ASSERT_TRUE(testsupport::waitUntil([&] { return !opened->pills()[1]->lookFade(); }));
    }
    EXPECT_TRUE(opened->pills()[1]->isSelected());

    // A ticked row: its description at 80 % white, its symbol at 90 %.
    SelectableRow* ticked = opened->rows()[0];
    ASSERT_TRUE(ticked->isSelected());
    const QColor description = ticked->descriptionLabel()->palette().color(QPalette::WindowText);
    EXPECT_EQ(description.rgb(), QColor(Qt::white).rgb());
    EXPECT_NEAR(description.alphaF(), 0.8, 0.01);
    // And so it is drawn: white at 80 % over the row's accent glass.
    const QColor glass =
        ticked->grab().toImage().pixelColor(ticked->width() - 6, ticked->height() / 2);
    const QColor ink = extremePixel(ticked, ticked->descriptionLabel()->geometry(), true);
    // White at 80 % over the glass gives 0.8 × 255 + 0.2 × glass. For glass red 50 that is 214,
    // within 16.
    EXPECT_NEAR(ink.red(), 0.8 * 255 + 0.2 * glass.red(), 16);
    EXPECT_NEAR(ink.blue(), 0.8 * 255 + 0.2 * glass.blue(), 16);
    // A row not ticked draws its description in the tertiary grey, not black.
    SelectableRow* plain = opened->rows().last();
    ASSERT_FALSE(plain->isSelected());
    // The darkest description pixel of an unticked row must keep red above 90, so it is grey and
    // not black.
    EXPECT_GT(extremePixel(plain, plain->descriptionLabel()->geometry(), false).red(), 90);
    const QPixmap symbol = ticked->symbolLabel()->pixmap();
    // A white copy of the same symbol, at the same size and pixel ratio, is the reference. At 90 %
    // its strongest alpha of 255 becomes about 230, within 3.
    const QPixmap white = symbolPixmap(opened->wizard()->rows()[0].systemImage,
                                       symbol.deviceIndependentSize().toSize().width(),
                                       QColor(Qt::white), symbol.devicePixelRatio());
    EXPECT_NEAR(strongestAlpha(symbol), 0.9 * strongestAlpha(white), 3);
    // Names fit the rows whole.
    for (SelectableRow* row : opened->rows())
        EXPECT_FALSE(row->nameLabel()->isElided()) << row->text().toStdString();
}

} // namespace
