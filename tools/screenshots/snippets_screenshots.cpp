// Renders the main window with the snippets panel open over three files to
// PNG files for docs/screenshots/: the Claude Code content over a CLAUDE.md,
// the skill content over a SKILL.md and the Cursor content over a rule.
// Run under xvfb-run:
//   xvfb-run -a build/release/tools/snippets_screenshots docs/screenshots
// Uses a temporary home and settings store, never the user's.

#include "app/content_view.h"
#include "app/panel_hooks.h"
#include "harness.h"
#include "model/file_item.h"
#include "platform/settings_store.h"
#include "screenshot_session.h"
#include "workspace/editor_state.h"
#include "workspace/view_flags.h"

#include <QApplication>
#include <QDir>

namespace {

bool save(QWidget* widget, const QString& path) {
    harness::settle(5);
    harness::wait(400); // the panel's scale-and-fade
    return harness::saveScreenshot(widget, path);
}

const QByteArray memoryFile = R"(# Acme Web

A Next.js storefront with a Go API behind it.

## Commands

- `pnpm dev` starts the site on port 3000
- `pnpm test` runs the unit tests
)";

const QByteArray skillFile = R"(---
name: writing-release-notes
description: Writes release notes from the merged pull requests since the last tag.
---

# Writing release notes
)";

const QByteArray ruleFile = R"(---
description: TypeScript specific rules
globs:
  - "**/*.ts"
alwaysApply: false
---

- Use TypeScript strict mode
)";

} // namespace

int main(int argc, char** argv) {
    ScreenshotSession session(argc, argv);
    if (!session.isValid())
        return 1;
    const QString& out = session.out();
    SettingsStore::instance().setValue(settingskeys::hasCompletedOnboarding, true);

    const QString project = session.filePath("acme-web");
    harness::writeFile(project + "/CLAUDE.md", memoryFile);
    harness::writeFile(project + "/.claude/skills/release-notes/SKILL.md", skillFile);
    harness::writeFile(project + "/.cursor/rules/typescript.mdc", ruleFile);

    ContentView window(appPanelFactories());
    window.resize(1200, 800);
    window.show();
    EditorState* state = window.state();
    state->addProject(QUrl::fromLocalFile(project));

    bool ok = true;
    const struct {
        const char* path;
        const char* picture;
    } shots[] = {
        {"/CLAUDE.md", "/snippets-claude.png"},
        {"/.claude/skills/release-notes/SKILL.md", "/snippets-skill.png"},
        {"/.cursor/rules/typescript.mdc", "/snippets-cursor.png"},
    };
    for (const auto& shot : shots) {
        state->openFile(FileItem::make(project + QString::fromLatin1(shot.path)));
        window.viewFlags()->setShowSnippets(true);
        ok &= save(&window, out + QString::fromLatin1(shot.picture));
    }
    return ok ? 0 : 1;
}
