/*
 * Defines the shared Gemini lists: insertable snippets for GEMINI.md, and whole sections that the
 * wizard assembles. Each list is a function-local static, built on the first call and then
 * returned by reference to every caller. Snippets are brace-initialised rows, and sections are
 * built through the sectionRow helper.
 */
#include "snippets/catalogue_row.h"
#include "snippets/gemini_snippet.h"
#include "snippets/gemini_template_section.h"

// Rows of the Gemini catalogue, one per line, in the order the panel and the wizards list
// them. Contents are stored exactly as inserted.
// clang-format off

template <> const QList<GeminiSnippet>& GeminiSnippet::all() {
    using enum GeminiSnippetCategory;
    // Each row gives an id, a display name, a category, a symbol name, and verbatim text that ends
    // in a line break. The import rows insert @-prefixed paths, one per line, pointing either
    // beside the file (./) or into the parent directory (../).
    static const QList<GeminiSnippet> rows{
        {"section", "Section Header", sections, "text.badge.plus", "## Section Name\n\nDescription of this section.\n"},
        {"subsection", "Subsection", sections, "text.badge.plus", "### Subsection Name\n\nDetails here.\n"},
        {"import-file", "Import File", imports, "doc.on.doc", "@./path/to/instructions.md\n"},
        {"import-relative", "Parent Directory Import", imports, "arrow.up.doc", "@../shared/common-rules.md\n"},
        {"import-multiple", "Multiple Imports", imports, "doc.on.doc.fill", "## Additional Guidelines\n\n@./frontend/instructions.md\n@./backend/instructions.md\n@./shared/conventions.md\n"},
        {"style-indent", "Indentation Rule", style, "increase.indent", "- Use 2 spaces for indentation (no tabs)\n"},
        {"style-naming", "Naming Convention", style, "textformat.abc", "- Use camelCase for variables and functions\n- Use PascalCase for classes and interfaces\n- Use SCREAMING_SNAKE_CASE for constants\n"},
        {"style-line", "Line Length", style, "arrow.left.and.right", "- Maximum line length: 100 characters\n"},
        {"pattern-prefer", "Prefer Pattern", patterns, "checkmark.circle", "- Prefer functional programming paradigms where appropriate\n- Prefer composition over inheritance\n- Prefer explicit over implicit\n"},
        {"pattern-avoid", "Avoid Pattern", patterns, "xmark.circle", "- Avoid using `any` type\n- Avoid deep nesting (max 3 levels)\n- Avoid magic numbers and strings\n"},
        {"pattern-error", "Error Handling", patterns, "exclamationmark.triangle", "- Always handle errors explicitly\n- Use try-catch blocks for async operations\n- Log errors with context information\n"},
    };
    return rows;
}

// The list is built once, on the first call, and later calls reuse it.
const QList<GeminiTemplateSection>& GeminiTemplateSection::all() {
    // This is a function pointer alias to sectionRow, used only while the static below is first
    // initialised.
    const auto row = &sectionRow<GeminiTemplateSection>;
    // Each row passes an id, a name, a description, a symbol, the recommended flag and the text.
    // The two recommended rows come first. The import-example text ends on an @ path line, and no
    // text ends with a line break.
    static const QList<GeminiTemplateSection> rows{
        row("general", "General Instructions", "Overall guidelines for the AI", "text.alignleft", true, "## General Instructions\n\n- When you generate new code, follow the existing coding style\n- Ensure all new functions have documentation comments\n- Prefer functional programming paradigms where appropriate\n- Write clear, self-documenting code"),
        row("coding-style", "Coding Style", "Specific coding conventions", "textformat", true, "## Coding Style\n\n- Use 2 spaces for indentation\n- Prefix interface names with `I`\n- Always use strict equality (`===` and `!==`)\n- Use const by default, let when needed, avoid var\n- Maximum line length: 100 characters"),
        row("project-structure", "Project Structure", "Directory and file organization", "folder.fill", false, "## Project Structure\n\n- `/src` - Main source code\n- `/src/components` - UI components\n- `/src/utils` - Utility functions\n- `/tests` - Test files\n- `/docs` - Documentation"),
        row("import-example", "File Imports", "Example of importing other instruction files", "doc.on.doc", false, "## Component-Specific Guidelines\n\nFor component-specific instructions, see:\n@./components/instructions.md\n@./shared/style-guide.md"),
        row("memory-commands", "Memory Commands", "Reference for memory commands", "brain", false, "## Memory Commands Reference\n\nUse these commands to manage instructions:\n- `/memory show` - Display current memory/instructions\n- `/memory refresh` - Reload instructions from disk\n- `/memory add` - Add new instructions"),
    };
    return rows;
}
// clang-format on
