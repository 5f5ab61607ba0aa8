// Renders the editor pane on fixture files to PNG files for docs/screenshots/:
// the raw editor with its line numbers, the section form of a CLAUDE.md (in
// the main window at its default size, beside the inspector and the library)
// and the skill form of a SKILL.md. Run under xvfb-run:
//   xvfb-run -a build/release/tools/editor_screenshots docs/screenshots
// Uses a temporary home and settings store, never the user's.

#include "app/app_delegate.h"
#include "app/content_view.h"
#include "app/panel_hooks.h"
#include "editor/claude_form_editor.h"
#include "editor/editor_view.h"
#include "editor/skill_form_editor.h"
#include "harness.h"
#include "model/file_item.h"
#include "platform/settings_store.h"
#include "screenshot_session.h"
#include "workspace/editor_state.h"
#include "workspace/view_flags.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

namespace {

// Lets layouts, repaints and the last animations finish, then grabs.
bool save(QWidget* widget, const QString& path) {
    harness::settle(5);
    harness::wait(150);
    return harness::saveScreenshot(widget, path);
}

const QByteArray memoryFile = R"(# Acme Web

A Next.js storefront with a Go API behind it.

## Commands

- `pnpm dev` starts the site on port 3000
- `pnpm test` runs the unit tests; `pnpm e2e` the browser tests
- `make api` builds the Go service in `api/`

## Code style

- TypeScript strict mode; no `any`
- Components are function components with hooks

### Server code

Keep it in `app/api/`; never import it from the client.

## Before you commit

1. Run `pnpm lint` and `pnpm test`
2. Run `pnpm e2e` when a page changed
3. Run `make api-test` when the Go service changed
4. Update `CHANGELOG.md` for anything a user would notice
5. Keep commits small and their messages plain
6. Rebase on `main`, never merge it in
7. Ask for a review from the area's owner
)";

const QByteArray skillFile = R"(---
name: writing-release-notes
description: Writes release notes from the merged pull requests since the last tag. Use when the user asks for a changelog or release notes.
allowed-tools: Bash, Read, Grep, Bash(git log:*)
hooks:
  PreToolUse:
    - command: git fetch --tags
  PostToolUse:
    - matcher: "Bash"
      hooks:
        - type: command
          command: "./scripts/notify.sh"
---

# Writing release notes

## Workflow

1. Find the last tag with `git describe --tags --abbrev=0`
2. List the merged pull requests since then
3. Group them under Added, Changed and Fixed
)";

} // namespace

int main(int argc, char** argv) {
    ScreenshotSession session(argc, argv);
    if (!session.isValid())
        return 1;
    const QString& out = session.out();

    const QString project = session.filePath("acme-web");
    const QString claude = harness::writeFile(project + "/CLAUDE.md", memoryFile);
    const QString skill =
        harness::writeFile(project + "/.claude/skills/release-notes/SKILL.md", skillFile);

    EditorState state;
    ViewFlags flags;
    EditorView view(&state, &flags);
    view.setWindowTitle(QStringLiteral("Quillmere"));
    view.resize(900, 640);
    view.show();

    bool ok = true;
    state.selectFile(FileItem::make(claude));
    ok &= save(&view, out + "/editor-raw.png");

    {
        // Where the cards are narrowest in everyday use.
        SettingsStore::instance().setValue(settingskeys::hasCompletedOnboarding, true);
        AppDelegate delegate{QUrl()};
        ContentView window(appPanelFactories(), &delegate);
        window.state()->addProject(QUrl::fromLocalFile(project));
        window.state()->selectFile(FileItem::make(claude));
        window.viewFlags()->setShowInspector(true);
        window.viewFlags()->setShowSkillLibrary(true);
        window.resize(1200, 800);
        window.show();
        window.editorView()->chooseMode(EditorMode::form);
        ok &= save(&window, out + "/editor-section-form.png");
    }

    state.selectFile(FileItem::make(skill));
    view.chooseMode(EditorMode::form);
    view.resize(900, 1300); // the whole form, all four cards
    ok &= save(&view, out + "/editor-skill-form.png");
    return ok ? 0 : 1;
}
