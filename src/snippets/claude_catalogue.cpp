/*
 * Defines the two shared lists behind the Claude memory-file catalogue: short snippets the panel
 * inserts, and whole CLAUDE.md sections that the new-file wizard assembles. Each list lives in a
 * function-local static. It is built once, on the first call, under the language's once-only
 * static initialisation, and every caller then gets a reference to that same constant list.
 * Snippets are plain brace-initialised rows, while sections are built through the sectionRow
 * helper.
 */
#include "snippets/catalogue_row.h"
#include "snippets/claude_snippet.h"
#include "snippets/claude_template_section.h"

// Rows of the memory-file catalogue, one per line, in the order the panel and the wizards list
// them. Contents are stored exactly as inserted.
// clang-format off

template <> const QList<ClaudeSnippet>& ClaudeSnippet::all() {
    using enum ClaudeSnippetCategory;
    // Each row gives an id, a display name, a category, a symbol name and the inserted text. Every
    // snippet text here ends in a line break, whereas the section texts below do not.
    static const QList<ClaudeSnippet> rows{
        {"h2-section", "Section Header", section, "number", "## Section Title\n\nDescription here.\n"},
        {"h3-subsection", "Subsection", section, "number", "### Subsection Title\n\n"},
        {"bash-block", "Bash Command", codeBlock, "terminal", "```bash\n# Command description\ncommand here\n```\n"},
        {"code-block", "Code Block", codeBlock, "curlybraces", "```\ncode here\n```\n"},
        {"bullet-list", "Bullet List", list, "list.bullet", "- Item 1\n- Item 2\n- Item 3\n"},
        {"numbered-list", "Numbered List", list, "list.number", "1. First step\n2. Second step\n3. Third step\n"},
        {"checklist", "Checklist", list, "checklist", "- [ ] Task 1\n- [ ] Task 2\n- [ ] Task 3\n"},
        {"file-import", "File Import", reference, "arrow.down.doc", "@./path/to/file.md\n"},
        {"link", "Link", reference, "link", "[Link Text](url)\n"},
    };
    // The list is static, so the returned reference stays valid for the whole run and no copy is
    // made per call.
    return rows;
}

const QList<ClaudeTemplateSection>& ClaudeTemplateSection::all() {
    // This is a pointer to the sectionRow instance for this record type, kept as a short alias so
    // each row reads as a call. It is set before the static below is first initialised, which is
    // the only time it is used.
    const auto row = &sectionRow<ClaudeTemplateSection>;
    // Each row passes an id, a name, a one-line description, a symbol name, the recommended flag
    // and the section text. The three recommended rows come first, so a new recommended row
    // belongs before the first false one. Texts end without a line break because
    // buildMemoryFileContent adds the blank line between sections.
    static const QList<ClaudeTemplateSection> rows{
        row("project-overview", "Project Overview", "Project description, dependencies, and directory structure", "folder.badge.gearshape", true, "## Project Overview\n\nBrief description of what this project does.\n\n### Key Dependencies\n- Dependency 1 - purpose\n- Dependency 2 - purpose\n\n### Directory Structure\n```\nsrc/           # Source code\ntests/         # Test files\ndocs/          # Documentation\n```"),
        row("standards-conventions", "Standards & Conventions", "Code style, testing practices, and naming conventions", "checklist", true, "## Standards & Conventions\n\n### Code Style\n- Follow [style guide name]\n- Use [formatting tool] for formatting\n\n### Testing\n- Write tests for all new features\n- Use [testing framework]\n- Aim for [X]% coverage\n\n### Naming Conventions\n- Files: lowercase-with-dashes\n- Classes: PascalCase\n- Functions: camelCase"),
        row("common-commands", "Common Commands", "Dev server, tests, build, and deployment commands", "terminal", true, "## Common Commands\n\n### Development\n```bash\n# Start development server\nnpm run dev\n```\n\n### Testing\n```bash\n# Run all tests\nnpm test\n\n# Run tests in watch mode\nnpm run test:watch\n```\n\n### Build & Deploy\n```bash\n# Production build\nnpm run build\n\n# Deploy\nnpm run deploy\n```"),
        row("workflows", "Workflows", "Investigation patterns and development procedures", "arrow.triangle.branch", false, "## Workflows\n\n### Bug Investigation\n1. Reproduce the issue locally\n2. Check relevant logs\n3. Add debugging statements if needed\n4. Trace the code path\n\n### Feature Development\n1. Understand requirements\n2. Design approach\n3. Implement with tests\n4. Create PR with description\n\n### Code Review Process\n1. Check for correctness\n2. Verify test coverage\n3. Review for performance\n4. Ensure documentation"),
        row("tool-documentation", "Tool Documentation", "Scripts, MCP servers, and custom tooling", "wrench.and.screwdriver", false, "## Tool Documentation\n\n### Custom Scripts\n- `scripts/setup.sh` - Initial project setup\n- `scripts/migrate.sh` - Database migrations\n\n### MCP Servers (if applicable)\n- Server name - purpose and usage\n\n### IDE Setup\n- Recommended extensions\n- Configuration files"),
        row("memory-context", "Memory & Context", "Preferences and context for Claude to remember", "brain", false, "## Memory & Context\n\n### Communication Preferences\n- Be concise and direct\n- Show code examples when explaining\n\n### Important Context\n- Note any project-specific knowledge here\n- Historical decisions and their reasoning"),
    };
    return rows;
}
// clang-format on
