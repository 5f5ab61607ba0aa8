// Renders the main window with the inspector pane beside a CLAUDE.md (short,
// then of 20,000 characters), a settings file, a skill, a slash command, an
// agent, a README with frontmatter and a JSON file, to PNG files for
// docs/screenshots/. Run under xvfb-run:
//   xvfb-run -a build/release/tools/inspector_screenshots docs/screenshots
// Uses a temporary home and settings store, never the user's.

#include "app/app_delegate.h"
#include "app/content_view.h"
#include "app/panel_hooks.h"
#include "app/quillmere_app.h"
#include "harness.h"
#include "inspector_views/inspector_view.h"
#include "platform/settings_store.h"
#include "screenshot_session.h"
#include "workspace/editor_state.h"
#include "workspace/view_flags.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// The x delimiter lets the text hold characters that would otherwise close a raw string literal
// early.
const QByteArray memoryFile = R"x(# Acme Web

A Next.js storefront with a Go API behind it. See @docs/architecture.md
and @api/README.md for the details.

## Project Overview

The shop front lives in `app/`, the API in `api/`.

## Commands

- `pnpm dev` starts the site on port 3000
- `pnpm test` runs the unit tests

## Code style

- TypeScript strict mode; no `any`

```sh
# install the tools first
pnpm install
```

### Server code

Keep it in `app/api/`; never import it from the client.
)x";

// Without the x delimiter this literal would break, since entries such as "Bash(pnpm test)"
// contain a closing parenthesis followed by a quote.
const QByteArray settingsFile = R"x({
  "permissions": {
    "allow": ["Bash(pnpm test)", "Bash(pnpm lint)", "Read"],
    "deny": ["Bash(rm -rf *)"]
  },
  "hooks": {
    "PreToolUse": [],
    "PostToolUse": []
  },
  "env": {
    "NODE_ENV": "development",
    "API_TOKEN": "not-shown"
  },
  "model": "claude-sonnet-4"
}
)x";

// Gives allowed-tools as a YAML sequence, while the command file below gives them on one
// comma-separated line, so the pictures cover both forms.
const QByteArray skillFile = R"x(---
name: release-notes
description: Writes release notes from the merged pull requests since the last tag. Use when the user asks for a changelog.
allowed-tools:
  - Bash(git log *)
  - Read
  - Grep
---

# Writing release notes

1. Find the last tag with `git describe --tags --abbrev=0`
2. List the merged pull requests since then
3. Group them under Added, Changed and Fixed
)x";

const QByteArray commandFile = R"x(---
description: Review the staged changes for bugs and style
allowed-tools: Bash(git diff *), Read
model: opus
---

Review the staged diff. Focus on $ARGUMENTS.
)x";

const QByteArray agentFile = R"x(---
name: test-runner
description: Runs the test suite after code changes and fixes what fails.
model: sonnet
tools: Read, Edit, Bash
permissionMode: auto
---

You run the tests and fix failures.
)x";

// An ordinary README, outside .claude, that still has frontmatter with a hooks key and markdown
// links, to show how the inspector presents such a file.
const QByteArray readmeFile = R"x(---
title: Acme Web
version: 2.3
hooks:
  PreToolUse: lint
---

# Acme Web

The storefront. See [the docs](docs/index.md) and [the API](api/README.md).

## Install

- Node 20
- pnpm 9

```sh
pnpm install
```

## Claude

This repo has a CLAUDE.md and uses hooks and skills.
)x";

const QByteArray jsonFile = R"x({
  "name": "acme-web",
  "version": "2.3.0",
  "scripts": {"dev": "next dev", "test": "vitest"},
  "dependencies": {"next": "14.2.0"}
}
)x";

// The same memory file grown past the validator's limits: module after module
// of notes, to about 20,000 characters.
QByteArray longMemoryFile() {
    QByteArray text = memoryFile;
    const QByteArray modules[] = {"checkout", "catalog", "search",   "accounts",  "payments",
                                  "shipping", "reviews", "wishlist", "analytics", "emails"};
    // Each pass appends one block of notes and cycles through the ten module names. The round
    // number i / 10 + 1 gives i = 0 to 9 the suffix (1), and at i = 10 the list starts over with
    // checkout (2). The loop ends once the text holds at least 20,000 bytes, and truncate then
    // cuts the last block, so the result is exactly 20,000 bytes of ASCII text.
    for (int i = 0; text.size() < 20000; ++i) {
        const QByteArray& module = modules[i % std::size(modules)];
        text += "\n## Module notes: " + module + " (" + QByteArray::number(i / 10 + 1) + ")\n\n";
        text += "- Keep `" + module + "_service.go` free of HTTP types; handlers adapt them.\n";
        text += "- Every exported function of `" + module +
                "` has a table test; run `go test ./api/" + module + "/...` before pushing.\n";
        text += "- Log with the request id; never log a customer's e-mail address or card.\n";
    }
    text.truncate(20000);
    return text;
}

} // namespace

int main(int argc, char** argv) {
    ScreenshotSession session(argc, argv);
    if (!session.isValid())
        return 1;
    const QString& out = session.out();
    // Set before ContentView is built, so any check of it while the window is being built already
    // sees true.
    SettingsStore::instance().setValue(settingskeys::hasCompletedOnboarding, true);

    // Fixtures go under a home folder inside the session's path, and every file below is written
    // before the project is added to the window's state.
    const QString root = session.filePath(QStringLiteral("home/acme-web"));
    const QList<std::pair<QString, QByteArray>> files{
        {"CLAUDE.md", memoryFile},
        {".claude/settings.json", settingsFile},
        {".claude/skills/release-notes/SKILL.md", skillFile},
        {".claude/commands/review.md", commandFile},
        {".claude/agents/test-runner.md", agentFile},
        {"README.md", readmeFile},
        {"package.json", jsonFile},
    };
    for (const auto& [path, content] : files)
        harness::writeFile(root + u'/' + path, content);
    // These extra files give the skill folder more than its SKILL.md for the skill picture. They
    // are not in the shot list.
    harness::writeFile(root + "/.claude/skills/release-notes/template.md", "# Release\n");
    harness::writeFile(root + "/.claude/skills/release-notes/scripts/tags.sh", "git tag\n");

    AppDelegate delegate{QUrl()};
    ContentView window(appPanelFactories(), &delegate);
    EditorState* state = window.state();
    state->addProject(QUrl::fromLocalFile(root));
    // Turned on before show, so the first layout already includes the inspector pane.
    window.viewFlags()->setShowInspector(true);
    window.resize(1200, 860);
    window.show();

    const QList<std::pair<QString, QString>> shots{
        {"CLAUDE.md", "inspector-memory.png"},
        {".claude/settings.json", "inspector-settings.png"},
        {".claude/skills/release-notes/SKILL.md", "inspector-skill.png"},
        {".claude/commands/review.md", "inspector-command.png"},
        {".claude/agents/test-runner.md", "inspector-agent.png"},
        {"README.md", "inspector-markdown.png"},
        {"package.json", "inspector-json.png"},
    };
    bool ok = true;
    // Each shot opens the file through the window's own state, lets events settle and waits 300
    // before grabbing. A failed save only clears ok, and the loop goes on.
    for (const auto& [path, name] : shots) {
        state->openFile(FileItem::make(root + u'/' + path));
        harness::settle(5);
        harness::wait(300);
        ok &= harness::saveScreenshot(&window, out + u'/' + name);
    }

    // A CLAUDE.md of 20,000 characters, the inspector scrolled down to its
    // validation section.
    harness::writeFile(root + QStringLiteral("/CLAUDE.md"), longMemoryFile());
    // The long text has just overwritten the CLAUDE.md from the first shot, and the same path is
    // then opened again for the last picture.
    state->openFile(FileItem::make(root + QStringLiteral("/CLAUDE.md")));
    harness::settle(5);
    // The scroll bar is reached through the concrete InspectorView. Settling first lets the long
    // content lay out, so maximum() covers its full height and the pane ends at the validation
    // section.
    QScrollBar* scroll =
        qobject_cast<InspectorView*>(window.inspectorView())->scrollArea()->verticalScrollBar();
    scroll->setValue(scroll->maximum());
    // Settles again so the scrolled position is painted before the grab.
    harness::settle(5);
    harness::wait(300);
    ok &= harness::saveScreenshot(&window, out + QStringLiteral("/inspector-memory-long.png"));
    return ok ? 0 : 1;
}
