// Renders the main window with the skill library pane over a few fixture
// projects to PNG files for docs/screenshots/, the last with the keyboard
// focus on a row. Run under xvfb-run:
//   xvfb-run -a build/release/tools/library_screenshots docs/screenshots
// Uses a temporary home and settings store, never the user's.

#include "app/app_delegate.h"
#include "app/content_view.h"
#include "app/panel_hooks.h"
#include "app/quillmere_app.h"
#include "harness.h"
#include "library_browser/rule_group_section.h"
#include "library_browser/rule_row_list.h"
#include "library_browser/skill_library_view.h"
#include "platform/settings_store.h"
#include "screenshot_session.h"
#include "workspace/editor_state.h"

#include <QApplication>
#include <QCursor>
#include <QDir>

namespace {

// Builds a small skill file: frontmatter with name and description, then a heading that repeats
// the name, because %1 appears twice and arg fills both. For example, rule("a", "b") gives ---,
// name: a, description: b, ---, a blank line and # a, one per line.
QByteArray rule(const QString& name, const QString& description) {
    return QStringLiteral("---\nname: %1\ndescription: %2\n---\n\n# %1\n")
        .arg(name, description)
        .toUtf8();
}

} // namespace

int main(int argc, char** argv) {
    ScreenshotSession session(argc, argv);
    if (!session.isValid())
        return 1;
    const QString& out = session.out();
    const QString home = session.home();

    // Two skills sit directly under the home folder, outside any of the three project folders
    // added later.
    harness::writeFile(home + "/.claude/skills/pdf-tools/SKILL.md",
                       rule("pdf-tools", "Fill in, merge and split PDF forms"));
    harness::writeFile(home + "/.claude/skills/commit-messages/SKILL.md",
                       rule("commit-messages", "Writes commit messages from the staged diff"));

    const QString web = home + "/code/acme-web";
    harness::writeFile(web + "/CLAUDE.md", "# Acme Web\n");
    harness::writeFile(web + "/.claude/skills/release-notes/SKILL.md",
                       rule("release-notes", "Drafts release notes from merged pull requests"));
    // pdf-tools again, the same name as a home skill, but with its file named SKILL.md.disabled
    // inside this project.
    harness::writeFile(web + "/.claude/skills/pdf-tools/SKILL.md.disabled",
                       rule("pdf-tools", "Fill in, merge and split PDF forms"));
    harness::writeFile(web + "/.cursor/rules/typescript.mdc",
                       "---\ndescription: Strict TypeScript, no any\nglobs: **/*.ts\n---\n");
    harness::writeFile(web + "/.cursor/rules/react.mdc",
                       "---\ndescription: Function components with hooks\n---\n");
    harness::writeFile(web + "/.github/instructions/tests.instructions.md",
                       "---\napplyTo: \"**/*.test.ts\"\n---\n");
    const QString api = home + "/code/api-server";
    harness::writeFile(api + "/CLAUDE.md", "# API\n");
    harness::writeFile(api + "/.cursor/rules/go-style.mdc",
                       "---\ndescription: Effective Go, errors wrapped with context\n---\n");
    // typescript.mdc also exists in acme-web, so two projects hold a rule with the same file name
    // but different descriptions.
    harness::writeFile(api + "/.cursor/rules/typescript.mdc", "---\ndescription: TS\n---\n");
    harness::writeFile(api + "/.windsurf/rules/database.md", "# Database\n");
    harness::writeFile(api + "/.windsurf/workflows/deploy.md", "# Deploy\n");
    const QString docs = home + "/code/handbook";
    harness::writeFile(docs + "/.windsurf/workflows/publish.md", "# Publish\n");

    SettingsStore::instance().setValue(settingskeys::hasCompletedOnboarding, true);
    AppDelegate delegate{QUrl()};
    ContentView window(appPanelFactories(), &delegate);
    EditorState* state = window.state();
    // Clears whatever projects the state starts with, so the pane lists only the three fixture
    // folders added next.
    for (const Project& offered : state->projects())
        state->removeProject(offered);
    for (const QString& folder : {web, api, docs})
        state->addProject(QUrl::fromLocalFile(folder));
    // Toggles the first entry of the project list and opens a rule file before the first grab.
    state->toggleActiveProject(state->projects().first());
    state->openFile(FileItem::make(web + "/.cursor/rules/typescript.mdc"));
    window.resize(1400, 860);
    window.show();
    // Waits 600 before the first grab so the window, shown just before, has laid out and painted.
    harness::wait(600);
    bool ok = harness::saveScreenshot(&window, out + "/library-pane.png");
    // The same state is grabbed twice: once as the whole window and once as the library pane
    // alone.
    ok &= harness::saveScreenshot(window.skillLibraryView(), out + "/library-pane-detail.png");

    // The pane driven by the keyboard: the focused row carries the ring.
    auto* pane = qobject_cast<SkillLibraryView*>(window.skillLibraryView());
    // The cast gives null when the library pane is not a SkillLibraryView, and the run then ends
    // with 1 without the keyboard picture.
    if (!pane)
        return 1;
    // Row 1 is the second row in the project group's list of cursor rules. The window is activated
    // first so the list can really take focus, and the focus with a tab reason is what the
    // keyboard picture shows.
    RuleRowList* rows = pane->projectGroup(SkillType::cursorRule)->rows();
    window.activateWindow();
    rows->setCurrentRow(1);
    rows->setFocus(Qt::TabFocusReason);
    harness::wait(300);
    ok &= harness::saveScreenshot(pane, out + "/library-pane-keyboard.png");
    return ok ? 0 : 1;
}
