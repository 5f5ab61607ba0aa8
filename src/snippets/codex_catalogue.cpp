/*
 * Defines the shared lists for the Codex AGENTS.md catalogue: short snippets the panel inserts and
 * whole sections the wizard assembles. Each list is a function-local static, built on the first
 * call and then returned by reference to every caller. Snippets are brace-initialised rows, and
 * sections are built through the sectionRow helper.
 */
#include "snippets/catalogue_row.h"
#include "snippets/codex_snippet.h"
#include "snippets/codex_template_section.h"

// Rows of the Codex catalogue, one per line, in the order the panel and the wizards list
// them. Contents are stored exactly as inserted.
// clang-format off

template <> const QList<CodexSnippet>& CodexSnippet::all() {
    using enum CodexSnippetCategory;
    // Each row gives an id, a display name, a category, a symbol name, and then text that is
    // inserted verbatim and ends in a line break. Both header rows share one symbol, so only their
    // names tell them apart.
    static const QList<CodexSnippet> rows{
        {"section-header", "Section Header", sections, "text.badge.plus", "## Section Name\n\nDescription of this section.\n"},
        {"subsection", "Subsection", sections, "text.badge.plus", "### Subsection Name\n\nDetails go here.\n"},
        {"command-list", "Command List", commands, "list.bullet", "- **Build:** `npm run build`\n- **Test:** `npm test`\n- **Lint:** `npm run lint`\n"},
        {"npm-script", "NPM Script", commands, "terminal", "- **Script Name:** `npm run script-name`\n"},
        {"build-cmd", "Build Command", commands, "hammer", "```bash\nnpm run build\n```\n"},
        {"do-rule", "Do This", rules, "checkmark.circle", "- Always do this when...\n"},
        {"dont-rule", "Don't Do This", rules, "xmark.circle", "- Never do this because...\n"},
        {"prefer-rule", "Prefer This", rules, "star", "- Prefer X over Y when...\n"},
        {"dir-structure", "Directory Structure", context, "folder.fill", "### Directory Structure\n- `src/` - Source code\n- `tests/` - Test files\n- `docs/` - Documentation\n"},
        {"important-file", "Important File", context, "doc.fill", "- `filename` - Description of what this file does\n"},
        {"tech-stack", "Tech Stack", context, "square.stack.3d.up", "### Tech Stack\n- **Language:** TypeScript\n- **Framework:** React\n- **Testing:** Jest\n- **Build:** Webpack\n"},
    };
    // This is the same list on every call; nothing is rebuilt.
    return rows;
}

const QList<CodexTemplateSection>& CodexTemplateSection::all() {
    // This is a function pointer alias to sectionRow for this type, used only while the static
    // below is initialised on the first call.
    const auto row = &sectionRow<CodexTemplateSection>;
    // Each row passes an id, a name, a description, a symbol, the recommended flag and the text.
    // The first three rows are recommended, which keeps recommended rows ahead of the rest. Texts
    // end without a trailing line break, like the other section catalogues.
    static const QList<CodexTemplateSection> rows{
        row("working-agreements", "Working Agreements", "Team agreements for AI assistance", "handshake", true, "## Working Agreements\n\n- Always run tests after modifying code\n- Ask for confirmation before adding new production dependencies\n- Prefer existing patterns and conventions in the codebase\n- Keep changes minimal and focused on the requested task"),
        row("build-commands", "Build Commands", "Build, test, and deployment commands", "hammer.fill", true, "## Build Commands\n\n- **Build:** `npm run build`\n- **Test:** `npm test`\n- **Lint:** `npm run lint`\n- **Dev Server:** `npm run dev`"),
        row("code-style", "Code Style", "Coding conventions and style guidelines", "textformat", true, "## Code Style\n\n- Use TypeScript strict mode\n- Prefer functional components over class components\n- Use meaningful variable and function names\n- Add JSDoc comments to public functions\n- Keep functions small and focused"),
        row("project-context", "Project Context", "Project overview and architecture", "folder.fill", false, "## Project Context\n\nThis is a [project type] that [brief description].\n\n### Key Directories\n- `src/` - Source code\n- `tests/` - Test files\n- `docs/` - Documentation\n\n### Important Files\n- `package.json` - Dependencies and scripts\n- `tsconfig.json` - TypeScript configuration"),
        row("testing", "Testing Guidelines", "Testing conventions and requirements", "checkmark.seal.fill", false, "## Testing Guidelines\n\n- Write unit tests for all new functions\n- Maintain test coverage above 80%\n- Use descriptive test names\n- Follow the Arrange-Act-Assert pattern\n- Mock external dependencies"),
        row("dependencies", "Dependency Rules", "Rules for managing dependencies", "shippingbox.fill", false, "## Dependency Rules\n\n- Prefer `pnpm` for package management\n- Ask before adding new dependencies\n- Check for security vulnerabilities before adding packages\n- Keep dependencies up to date\n- Avoid dependencies with known security issues"),
    };
    return rows;
}
// clang-format on
