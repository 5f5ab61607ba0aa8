// Renders the two creation sheets to PNG files for docs/screenshots/: the new
// skill sheet for a Claude skill and for a Cursor rule, and the new instruction
// file sheet, also with the keyboard focus on a row. Run under xvfb-run:
//   xvfb-run -a build/release/tools/wizard_screenshots docs/screenshots
// Uses a temporary home and settings store, never the user's.

#include "app/content_view.h"
#include "app/panel_hooks.h"
#include "app/quillmere_app.h"
#include "harness.h"
#include "platform/settings_store.h"
#include "screenshot_session.h"
#include "wizards/new_md_file_wizard.h"
#include "wizards/new_skill_wizard.h"
#include "wizards_views/new_md_file_wizard_sheet.h"
#include "wizards_views/new_skill_wizard_sheet.h"
#include "wizards_views/selectable_row.h"
#include "workspace/editor_state.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>

int main(int argc, char** argv) {
    ScreenshotSession session(argc, argv);
    if (!session.isValid())
        return 1;
    const QString& out = session.out();
    const QString home = session.home();
    bool ok = true;

    // Marks onboarding as done before the window is built.
    SettingsStore::instance().setValue(settingskeys::hasCompletedOnboarding, true);
    // The project lives under the sandbox home and holds only a CLAUDE.md and a package.json.
    const QString project = home + QStringLiteral("/acme-web");
    harness::writeFile(project + QStringLiteral("/CLAUDE.md"), "# Acme Web\n");
    harness::writeFile(project + QStringLiteral("/package.json"), "{}\n");

    ContentView window(appPanelFactories());
    EditorState* state = window.state();
    state->addProject(QUrl::fromLocalFile(project));
    window.resize(1200, 800);
    window.show();
    // A short wait after show, before the first action is triggered.
    harness::wait(200);

    {
        // Triggering the action opens the sheet, which the window then hands back. If the cast
        // yields null, main returns 1 at once; pictures already saved stay on disk.
        window.newSkillAction()->trigger();
        auto* sheet = qobject_cast<NewSkillWizardSheet*>(window.newSkillWizard());
        if (!sheet)
            return 1;
        // Fields are filled partly through the wizard object and partly by writing straight into
        // the description widget.
        sheet->wizard()->setSkillName(QStringLiteral("processing-pdfs"));
        sheet->descriptionField()->setPlainText(
            QStringLiteral("Extracts text and tables from PDF files. Use when the user works "
                           "with PDF documents or forms."));
        sheet->wizard()->selectTemplate(QStringLiteral("scripts"));
        harness::wait(300);
        ok &= harness::saveScreenshot(sheet, out + QStringLiteral("/new-skill-sheet.png"));

        // The same sheet is reused: only the type and the name change, so the description and the
        // scripts template carry over into the rule picture.
        sheet->wizard()->setSelectedType(SkillType::cursorRule);
        sheet->wizard()->setSkillName(QStringLiteral("typescript-rules"));
        harness::wait(300);
        ok &= harness::saveScreenshot(sheet, out + QStringLiteral("/new-rule-sheet.png"));
        // Closes the skill sheet, with a short wait, before the instruction-file sheet is opened.
        sheet->reject();
        harness::wait(100);
    }
    {
        window.newMDFileAction()->trigger();
        auto* sheet = qobject_cast<NewMDFileWizardSheet*>(window.newMDFileWizard());
        if (!sheet)
            return 1;
        // Toggles the workflows section before the first grab.
        sheet->wizard()->toggleSection(QStringLiteral("workflows"));
        harness::wait(300);
        ok &=
            harness::saveScreenshot(sheet, out + QStringLiteral("/new-instruction-file-sheet.png"));
        // Activating the sheet first lets the row take the keyboard focus for the second picture.
        sheet->activateWindow();
        // Indexes the fifth row with no bounds check, so the sheet must have at least five rows.
        sheet->rows()[4]->setFocus(Qt::TabFocusReason);
        harness::wait(300);
        ok &= harness::saveScreenshot(
            sheet, out + QStringLiteral("/new-instruction-file-sheet-keyboard.png"));
        sheet->reject();
        harness::wait(100);
    }
    // Returns 0 only if all four pictures were saved.
    return ok ? 0 : 1;
}
