// Renders the inspector pane beside the editor on the other assistants' files
// (Cursor, Copilot, Windsurf, Gemini, Codex, Aider) to PNG files for
// docs/screenshots/. Run under xvfb-run:
//   xvfb-run -a build/release/tools/assistant_inspector_screenshots docs/screenshots
// Uses a temporary home and settings store, never the user's.

#include "editor/editor_view.h"
#include "harness.h"
#include "inspector_views/inspector_view.h"
#include "model/file_item.h"
#include "screenshot_session.h"
#include "workspace/editor_state.h"
#include "workspace/view_flags.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>

namespace {

// Lets queued work settle, waits 150 more so the panes finish updating, then grabs the widget to
// the given path. It returns false when the save fails, and main folds that into its exit code.
bool save(QWidget* widget, const QString& path) {
    harness::settle(5);
    harness::wait(150);
    return harness::saveScreenshot(widget, path);
}

// One fixture: the path it is written to under the project folder, the PNG name it is saved as,
// and the bytes written to the file.
struct Shot {
    const char* path;
    const char* picture;
    QByteArray content;
};

// Built once on the first call as a function-local static, so the list lives until exit. Entries
// are shot in this order, and every path and picture name differs, so no file or picture is
// written twice.
const QList<Shot>& shots() {
    static const QList<Shot> list{
        {".cursor/rules/typescript.mdc", "inspector-cursor-rule.png",
         R"(---
description: TypeScript conventions for the storefront
globs:
  - "app/**/*.ts"
  - "app/**/*.tsx"
alwaysApply: false
---

# TypeScript

- Strict mode; no `any`. See @docs/typescript.md
- Server code lives in @app/api and never reaches the client
- Shared types come from @packages/types/index.ts
)"},
        {".cursorrules", "inspector-cursorrules.png",
         R"(You are working on a Next.js storefront with a Go API.

- Use pnpm, never npm
- Follow @CONTRIBUTING.md for commit messages
- Components are function components with hooks
)"},
        {".github/copilot-instructions.md", "inspector-copilot-instructions.png",
         R"(# Acme Web

## Build

- Run `pnpm dev` for the site and `make api` for the service
- Tests: `pnpm test`

## Style

- TypeScript strict mode
- Prefer server components

## Reviews

* Keep pull requests small
)"},
        {".github/instructions/api.instructions.md", "inspector-copilot-path.png",
         R"(---
applyTo: "api/**/*.go"
---

## Go service

- Wrap errors with `fmt.Errorf("...: %w", err)`
- Handlers take a context and return an error
)"},
        {".windsurf/rules/style.md", "inspector-windsurf-rule.png",
         R"(# Style

1. Use TypeScript strict mode
2. Keep components small and named for what they show
3. No default exports

## Naming

## Tests
)"},
        {".windsurf/workflows/release.md", "inspector-windsurf-workflow.png",
         R"(# Release

## Step 1: Check the branch
Make sure `main` is green.

## Step 2: Tag
Run `git tag -s vX.Y.Z`.

## Step 3: Publish
Push the tag; the pipeline does the rest.
)"},
        {"GEMINI.md", "inspector-gemini.png",
         R"(# Acme Web

Read @./docs/architecture.md and @../shared/style-guide.md first.

## Commands

- `pnpm dev`, `pnpm test`

## Conventions

Follow @./CONTRIBUTING.md.
)"},
        {"AGENTS.md", "inspector-codex.png",
         R"(# Agents

## Setup

Run `pnpm install` and `make api`.

## Testing

Run `pnpm test` before every commit.

## Pull requests

Title them `area: change`.
)"},
        {".aider.conf.yml", "inspector-aider-config.png",
         R"(# Aider settings for Acme Web
model: "anthropic/claude-sonnet-4"   # the default model
auto-commits: false
lint-cmd: "pnpm lint"
test-cmd: pnpm test
read:
  - CONVENTIONS.md
  - docs/architecture.md
openai-api-key: sk-not-shown
)"},
        {"CONVENTIONS.md", "inspector-aider-conventions.png",
         R"(# Conventions

## Language

TypeScript strict mode everywhere.

## Errors

Return errors; never swallow them.

## Naming

Name things for what they hold.
)"},
    };
    return list;
}

} // namespace

int main(int argc, char** argv) {
    // An invalid session ends the run with 1 before any file or window is made.
    ScreenshotSession session(argc, argv);
    if (!session.isValid())
        return 1;
    const QString& out = session.out();

    const QString project = session.filePath("acme-web");
    // An empty .git folder is made first, so the fixture folder looks like a repository before any
    // fixture is written into it.
    QDir().mkpath(project + "/.git");

    // The editor and the inspector both get this EditorState, so selecting a file on it updates
    // both panes. Only the editor is given the flags.
    EditorState state;
    ViewFlags flags;
    QWidget window;
    window.setWindowTitle(QStringLiteral("Quillmere"));
    // The layout and both panes are parented to window, so Qt deletes them along with the
    // stack-allocated window when main returns.
    auto* row = new QHBoxLayout(&window);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* editor = new EditorView(&state, &flags, &window);
    auto* inspector = new InspectorView(&state, &window);
    // Stretch 1 gives the editor all spare width, while the inspector is added without stretch and
    // keeps its own width.
    row->addWidget(editor, 1);
    row->addWidget(inspector);
    window.resize(940, 720);
    window.show();

    bool ok = true;
    // For each fixture the file is written, selected in the shared state and grabbed. A failed
    // save clears ok but does not stop the remaining shots, and any failure makes the exit code 1.
    for (const Shot& shot : shots()) {
        const QString path =
            harness::writeFile(project + u'/' + QString::fromUtf8(shot.path), shot.content);
        state.selectFile(FileItem::make(path));
        ok &= save(&window, out + u'/' + QString::fromUtf8(shot.picture));
    }
    return ok ? 0 : 1;
}
