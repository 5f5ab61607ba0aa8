/*
 * Defines the three catalogues behind the snippet panel and the creation wizards: snippets grouped
 * by category, whole configuration-file templates and whole conventions-file templates. Each all()
 * fills a function-local static list on its first call and hands every later caller a reference to
 * that same list. Template rows are written through sectionRow, which takes the recommended flag
 * before the content and reorders the fields into the record's declared order. The order of rows
 * here is the order in which they are listed.
 */
#include "snippets/aider_config_template.h"
#include "snippets/aider_conventions_template.h"
#include "snippets/aider_snippet.h"
#include "snippets/catalogue_row.h"

// Rows of the Aider catalogue, one per line, in the order the panel and the wizards list
// them. Contents are stored exactly as inserted.
// clang-format off

template <> const QList<AiderSnippet>& AiderSnippet::all() {
    using enum AiderSnippetCategory;
    // Braced rows follow CatalogueSnippet's field order: id, name, category, symbol, content.
    // Every content ends with a line break, as the record expects, so an insertion leaves the
    // caret on a fresh line. The two command rows share a symbol but keep distinct ids.
    static const QList<AiderSnippet> rows{
        {"cfg-model", "Model Setting", config, "cpu", "model: claude-3-5-sonnet\n"},
        {"cfg-read", "Read Files", config, "doc.on.doc", "read:\n  - CONVENTIONS.md\n  - ARCHITECTURE.md\n  - README.md\n"},
        {"cfg-commit", "Auto Commit", config, "checkmark.circle", "auto-commits: true\ndirty-commits: false\n"},
        {"cfg-lint", "Lint Config", config, "checkmark.seal", "lint-cmd: \"npm run lint -- --fix\"\nauto-lint: true\n"},
        {"cfg-test", "Test Config", config, "testtube.2", "test-cmd: \"npm test\"\nauto-test: false\n"},
        {"conv-section", "Section Header", conventions, "text.badge.plus", "## Section Name\n\nDescription of conventions in this section.\n"},
        {"conv-guidelines", "Guideline List", conventions, "list.bullet", "- Guideline one\n- Guideline two\n- Guideline three\n"},
        {"conv-code", "Code Example", conventions, "curlybraces", "```python\n# Example code\ndef example():\n    pass\n```\n"},
        {"cmd-lint", "Lint Command", commands, "terminal", "lint-cmd: \"ruff check --fix\"\n"},
        {"cmd-test", "Test Command", commands, "terminal", "test-cmd: \"pytest -v\"\n"},
    };
    // The static is built once, with thread-safe initialisation, and lives until the program
    // exits, so the returned reference never dangles.
    return rows;
}

const QList<AiderConfigTemplate>& AiderConfigTemplate::all() {
    // A pointer to this record's sectionRow instantiation, which keeps each row to the argument
    // order id, name, description, symbol, recommended flag, content.
    const auto row = &sectionRow<AiderConfigTemplate>;
    // The two recommended rows, "basic" and "full", come first, as the header promises. Unlike
    // snippet contents, these whole-file contents carry no trailing line break.
    static const QList<AiderConfigTemplate> rows{
        row("basic", "Basic Config", "Minimal Aider configuration", "gearshape", true, "# Aider Configuration\n# https://aider.chat/docs/config/aider_conf.html\n\n# Model to use\nmodel: claude-3-5-sonnet\n\n# Auto-commit changes\nauto-commits: true"),
        row("full", "Full Config", "Complete Aider configuration", "gearshape.fill", true, "# Aider Configuration\n# https://aider.chat/docs/config/aider_conf.html\n\n# Model configuration\nmodel: claude-3-5-sonnet\n\n# Always load these files as read-only context\nread:\n  - CONVENTIONS.md\n  - ARCHITECTURE.md\n  - README.md\n\n# Auto-commit settings\nauto-commits: true\ndirty-commits: false\n\n# Lint commands\nlint-cmd: \"ruff check --fix\"\nauto-lint: true\n\n# Test commands\ntest-cmd: \"pytest\"\nauto-test: false\n\n# Editor settings\ndark-mode: true\npretty: true\nstream: true"),
        row("python", "Python Project", "Config for Python projects", "chevron.left.forwardslash.chevron.right", false, "# Aider Configuration for Python\n\nmodel: claude-3-5-sonnet\n\nread:\n  - CONVENTIONS.md\n  - docs/ARCHITECTURE.md\n  - pyproject.toml\n\nauto-commits: true\n\n# Python-specific lint\nlint-cmd: \"ruff check --fix && ruff format\"\nauto-lint: true\n\n# Python-specific test\ntest-cmd: \"pytest -v\""),
        row("typescript", "TypeScript Project", "Config for TypeScript projects", "doc.text", false, "# Aider Configuration for TypeScript\n\nmodel: claude-3-5-sonnet\n\nread:\n  - CONVENTIONS.md\n  - tsconfig.json\n  - package.json\n\nauto-commits: true\n\n# TypeScript lint\nlint-cmd: \"npm run lint -- --fix\"\nauto-lint: true\n\n# TypeScript test\ntest-cmd: \"npm test\""),
    };
    // This is the same shared static list on every call, built on the first.
    return rows;
}

// Built the same way as the configuration templates, through sectionRow, with each template
// holding the full text of a conventions file.
const QList<AiderConventionsTemplate>& AiderConventionsTemplate::all() {
    const auto row = &sectionRow<AiderConventionsTemplate>;
    // Only "general" is recommended, and it leads. The Python and TypeScript rows follow as
    // language-specific alternatives.
    static const QList<AiderConventionsTemplate> rows{
        row("general", "General Conventions", "Language-agnostic conventions", "doc.text", true, "# Coding Conventions\n\n## General Guidelines\n- Write clear, self-documenting code\n- Keep functions small and focused\n- Prefer readability over cleverness\n- Follow existing patterns in the codebase\n\n## Code Style\n- Use consistent indentation\n- Use descriptive names for variables and functions\n- Keep lines under 100 characters\n- Remove unused code and imports\n\n## Error Handling\n- Handle errors explicitly\n- Give error messages useful context\n- Never swallow exceptions silently\n\n## Testing\n- Write tests for new functionality\n- Keep tests fast and independent\n- Run the full test suite before committing"),
        row("python", "Python Conventions", "Python-specific conventions", "chevron.left.forwardslash.chevron.right", false, "# Python Coding Conventions\n\n## HTTP Client\n- Always use `httpx` instead of `requests`\n- Set an explicit timeout on every request\n\n## Type Hints\n- All functions must have type hints\n- Use `X | None` instead of `Optional[X]`\n- Run mypy in strict mode\n\n## Style\n- Follow PEP 8\n- Format code with ruff\n- Use f-strings for string formatting\n\n## Testing\n- Use pytest for all tests\n- Share setup through fixtures\n- Name test files `test_*.py`\n\n## Error Handling\n- Use specific exception types\n- Never use a bare `except:`\n- Log exceptions with their context"),
        row("typescript", "TypeScript Conventions", "TypeScript-specific conventions", "doc.text", false, "# TypeScript Coding Conventions\n\n## Types\n- Use strict mode\n- Avoid the `any` type\n- Prefer interfaces for object shapes\n- Prefer union types over enums\n\n## Functions\n- Always specify return types\n- Prefer arrow functions for callbacks\n- Keep functions small and focused\n\n## Async/Await\n- Prefer async/await over .then()\n- Always handle promise rejections\n- Run independent work with Promise.all\n\n## Imports\n- Use named imports\n- Group imports by origin\n- Avoid default exports\n\n## Testing\n- Use Jest for unit tests\n- Keep tests next to the code they test\n- Mock network calls"),
    };
    // This is one list shared by every caller, built on the first call.
    return rows;
}
// clang-format on
