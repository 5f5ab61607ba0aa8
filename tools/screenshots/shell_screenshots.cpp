// Renders the main window (a fixture project with CLAUDE.md open) and the
// onboarding to PNG files for docs/screenshots/. Run under xvfb-run:
//   xvfb-run -a build/release/tools/shell_screenshots docs/screenshots
// Uses a temporary home and settings store, never the user's.

#include "app/app_delegate.h"
#include "app/content_view.h"
#include "app/quillmere_app.h"
#include "harness.h"
#include "onboarding/features_step_view.h"
#include "onboarding/onboarding_footer.h"
#include "onboarding/onboarding_view.h"
#include "platform/settings_store.h"
#include "screenshot_session.h"
#include "sidebar/file_tree_model.h"
#include "sidebar/file_tree_view.h"
#include "sidebar/project_card.h"
#include "sidebar/project_sidebar_view.h"
#include "ui/capsule_button.h"
#include "workspace/editor_state.h"

#include <QApplication>
#include <QCursor>
#include <QDir>

#include <cstdio>
#include <optional>

namespace {

// Writes a fixture project under root: a CLAUDE.md with commands, code style and commit sections,
// plus README.md, AGENTS.md, a .claude folder with settings, two commands, an agent and a skill,
// and a Cursor rule. It returns root unchanged so the call can sit directly inside addProject.
QString makeProject(const QString& root) {
    harness::writeFile(root + "/CLAUDE.md", R"(# Acme Web

A Next.js storefront with a Go API behind it.

## Commands

- `pnpm dev` starts the site on port 3000
- `pnpm test` runs the unit tests; `pnpm e2e` the browser tests
- `make api` builds the Go service in `api/`

## Code style

- TypeScript strict mode; no `any`
- Components are function components with hooks
- Keep server code in `app/api/`, never import it from the client

## Before you commit

1. Run `pnpm lint` and `pnpm test`
2. Update `CHANGELOG.md` for anything a user would notice
)");
    harness::writeFile(root + "/README.md", "# Acme Web\n");
    harness::writeFile(root + "/AGENTS.md", "# Agents\n");
    harness::writeFile(root + "/.claude/settings.json",
                       R"j({"permissions": {"allow": ["Bash(pnpm test)"]}})j");
    harness::writeFile(root + "/.claude/commands/deploy.md", "Deploy the site.\n");
    harness::writeFile(root + "/.claude/commands/review.md", "Review the diff.\n");
    harness::writeFile(root + "/.claude/agents/reviewer.md", "---\nname: reviewer\n---\n");
    harness::writeFile(root + "/.claude/skills/release-notes/SKILL.md",
                       "---\nname: release-notes\ndescription: Writes release notes\n---\n");
    harness::writeFile(root + "/.cursor/rules/typescript.mdc", "---\ndescription: TS\n---\n");
    return root;
}

// Linear scan that returns a copy of the first item whose name matches exactly, or nullopt when
// none does, including for an empty list.
std::optional<FileItem> find(const QList<FileItem>& items, const QString& name) {
    for (const FileItem& item : items) {
        if (item.name == name)
            return item;
    }
    return std::nullopt;
}

// A dark Fusion palette, as a dark desktop theme would give.
QPalette darkPalette() {
    // Starts from a default palette and overrides the roles below; only three roles get a Disabled
    // colour, so every other disabled role keeps the default.
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2e));
    palette.setColor(QPalette::WindowText, QColor(0xe8, 0xe8, 0xea));
    palette.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x20));
    palette.setColor(QPalette::AlternateBase, QColor(0x2b, 0x2b, 0x2e));
    palette.setColor(QPalette::Text, QColor(0xe8, 0xe8, 0xea));
    palette.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3d));
    palette.setColor(QPalette::ButtonText, QColor(0xe8, 0xe8, 0xea));
    palette.setColor(QPalette::Highlight, QColor(0x0a, 0x84, 0xff));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, QColor(0x3a, 0x3a, 0x3d));
    palette.setColor(QPalette::ToolTipText, QColor(0xe8, 0xe8, 0xea));
    palette.setColor(QPalette::PlaceholderText, QColor(0x8e, 0x8e, 0x93));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x70, 0x70, 0x74));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x70, 0x70, 0x74));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x70, 0x70, 0x74));
    return palette;
}

} // namespace

int main(int argc, char** argv) {
    ScreenshotSession session(argc, argv);
    // Exits with 1 when the sandbox could not be made, before any window is built or any file is
    // written.
    if (!session.isValid())
        return 1;
    const QString& out = session.out();
    const QString home = session.home();
    // Each saveScreenshot result is folded in with &=, so one failed picture still lets the rest
    // be written but makes the exit code 1.
    bool ok = true;

    // Set to true for the main-window passes and back to false before the onboarding view is
    // built.
    SettingsStore::instance().setValue(settingskeys::hasCompletedOnboarding, true);
    // Kept so the light pass, and the restore after the loop, use the palette the application was
    // configured with.
    const QPalette lightPalette = QApplication::palette();
    // Light pass first, then dark. The delegate and window live inside the loop body, so each pass
    // builds fresh ones and destroys them at the end of the iteration, also on continue.
    for (const bool dark : {false, true}) {
        QApplication::setPalette(dark ? darkPalette() : lightPalette);
        AppDelegate delegate{QUrl()};
        ContentView window({}, &delegate);
        EditorState* state = window.state();
        // Gives each pass its own copies of the projects, e.g. home/acme-web for light and
        // home/dark/acme-web for dark.
        const QString base = dark ? home + "/dark" : home;
        state->addProject(QUrl::fromLocalFile(makeProject(base + "/acme-web")));
        const QString api = base + "/api-server";
        harness::writeFile(api + "/CLAUDE.md", "# API\n");
        harness::writeFile(api + "/.github/copilot-instructions.md", "Use Go 1.22.\n");
        state->addProject(QUrl::fromLocalFile(api));
        // projects().first() is acme-web because it was added first; the same project's items are
        // then searched for CLAUDE.md.
        state->toggleActiveProject(state->projects().first());
        // When CLAUDE.md is not among the items, no file is selected and the screenshot is still
        // taken.
        if (auto claude = find(state->fileItems(state->projects().first().id), "CLAUDE.md"))
            state->selectFile(*claude);
        window.resize(1200, 800);
        window.show();
        harness::wait(400);
        ok &= harness::saveScreenshot(&window,
                                      out + (dark ? "/main-window-dark.png" : "/main-window.png"));
        // The keyboard-focus shot is taken only in the light pass.
        if (dark)
            continue;
        // The sidebar driven by the keyboard: the focused row carries the ring.
        ProjectCard* card = window.sidebar()->cards().first();
        FileTreeView* tree = card->rowsView();
        // The window is activated before setFocus so the focus lands on the tree.
        window.activateWindow();
        tree->setFocus(Qt::TabFocusReason);
        tree->setCurrentIndex(tree->fileModel()->indexNamed(QStringLiteral("deploy.md")));
        harness::wait(300);
        ok &= harness::saveScreenshot(window.sidebar(), out + "/sidebar-keyboard.png");
    }
    // Restores the light palette so the onboarding view renders light.
    QApplication::setPalette(lightPalette);

    SettingsStore::instance().setValue(settingskeys::hasCompletedOnboarding, false);
    {
        OnboardingView onboarding([](const QUrl&) {});
        onboarding.show();
        harness::wait(300);
        ok &= harness::saveScreenshot(&onboarding, out + "/onboarding-welcome.png");
        // Each click moves one step on: welcome, then features, then get started. The 1400 ms wait
        // is the longest in the file and comes before the features grab.
        onboarding.footer()->nextButton()->click();
        harness::wait(1400);
        ok &= harness::saveScreenshot(&onboarding, out + "/onboarding-features.png");
        onboarding.footer()->nextButton()->click();
        harness::wait(800);
        ok &= harness::saveScreenshot(&onboarding, out + "/onboarding-get-started.png");
    }
    // Returns 0 only if every screenshot was saved.
    return ok ? 0 : 1;
}
