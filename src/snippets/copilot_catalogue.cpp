/*
 * Defines the three shared Copilot lists: insertable snippets, sections of a repository-wide
 * instructions file, and whole path-specific instruction files for the creation wizard. Each list
 * is a function-local static, built once on the first call and returned by reference after that.
 * Sections and path templates are built through sectionRow and templateRow, each taken as a short
 * local function-pointer alias.
 */
#include "snippets/catalogue_row.h"
#include "snippets/copilot_path_template.h"
#include "snippets/copilot_snippet.h"
#include "snippets/copilot_template_section.h"

// Rows of the Copilot catalogue, one per line, in the order the panel and the wizards list
// them. Contents are stored exactly as inserted.
// clang-format off

template <> const QList<CopilotSnippet>& CopilotSnippet::all() {
    using enum CopilotSnippetCategory;
    // Each row gives an id, a display name, a category, a symbol name, and verbatim text that ends
    // in a line break.
    static const QList<CopilotSnippet> rows{
        {"fm-applyto", "ApplyTo Frontmatter", frontmatter, "doc.badge.gearshape", "---\napplyTo: \"**/*.ts\"\n---\n"},
        {"guide-always", "Always Do", guidelines, "checkmark.circle", "When writing code, always:\n- Item 1\n- Item 2\n- Item 3\n"},
        {"guide-never", "Never Do", guidelines, "xmark.circle", "Never:\n- Item 1\n- Item 2\n"},
        {"guide-prefer", "Prefer This", guidelines, "star", "Always prefer X over Y when Z.\n"},
        {"guide-when", "When Condition", guidelines, "arrow.triangle.branch", "When [condition], use [approach]:\n- Detail 1\n- Detail 2\n"},
        {"pattern-example", "Pattern Example", patterns, "square.on.square", "Follow this pattern:\n1. Step one\n2. Step two\n3. Step three\n"},
        {"pattern-code", "Code Example", patterns, "curlybraces", "Example:\n```typescript\n// Code example here\n```\n"},
        {"tool-pref", "Tool Preference", tools, "wrench", "We use [Tool] for [purpose], not [Alternative].\nAlways provide examples using [Tool].\n"},
        {"tool-framework", "Framework Preference", tools, "square.stack.3d.up", "Our tech stack:\n- Framework: React\n- State: Redux Toolkit\n- Styling: Tailwind CSS\n- Testing: Jest + RTL\n"},
    };
    return rows;
}

const QList<CopilotTemplateSection>& CopilotTemplateSection::all() {
    // This alias is used only during the first call, when the static below is initialised.
    const auto row = &sectionRow<CopilotTemplateSection>;
    // Each row passes an id, a name, a description, a symbol, the recommended flag and the text.
    // Unlike the other section catalogues, these texts carry no Markdown heading, only prose and
    // lists. The three recommended rows come first.
    static const QList<CopilotTemplateSection> rows{
        row("build-system", "Build System", "Build tool and package manager preferences", "hammer.fill", true, "We use Bazel for managing our Java dependencies, not Maven, so\nwhen talking about Java packages, always give me instructions\nand code samples that use Bazel."),
        row("testing", "Testing Framework", "Preferred testing tools and patterns", "checkmark.seal.fill", true, "Our team uses React Testing Library for component tests.\nAlways suggest RTL patterns over Enzyme.\n\nWhen writing tests:\n- Use screen queries over container queries\n- Prefer userEvent over fireEvent\n- Test behavior, not implementation details"),
        row("conventions", "Coding Conventions", "Code style and best practices", "textformat", true, "When writing functions, always:\n- Add descriptive JSDoc comments\n- Include input validation\n- Use early returns for error conditions\n- Prefer const over let, never use var"),
        row("documentation", "Documentation", "Documentation requirements", "doc.text", false, "All public APIs must have:\n- JSDoc comments with @param and @returns\n- Example usage in the documentation\n- Any relevant caveats or edge cases noted\n\nKeep comments concise but informative."),
        row("structure", "Project Structure", "Directory organization guidelines", "folder.fill", false, "Follow our directory structure:\n- `/src/components` - React components\n- `/src/hooks` - Custom React hooks\n- `/src/utils` - Utility functions\n- `/src/types` - TypeScript type definitions\n- `/__tests__` - Test files mirror src structure"),
    };
    return rows;
}

const QList<CopilotPathTemplate>& CopilotPathTemplate::all() {
    // The second template argument is the type of the extra field; here it is the QString glob
    // that fills applyToPattern.
    const auto row = &templateRow<CopilotPathTemplate, QString>;
    static const QList<CopilotPathTemplate> rows{
        row("typescript", "TypeScript Rules", "Rules for TypeScript files", "doc.text", "**/*.ts", true, "---\napplyTo: \"**/*.ts\"\n---\n\nUse TypeScript strict mode for all files.\nPrefer interfaces over type aliases for object shapes.\nAlways specify explicit return types for functions.\nUse readonly modifiers where appropriate."),
        row("react", "React Components", "Rules for React component files", "rectangle.stack", "**/*.tsx", true, "---\napplyTo: \"**/*.tsx\"\n---\n\nUse functional components with hooks.\nProps interfaces should be named ComponentNameProps.\nUse React.FC only when you need children prop typing.\nExtract complex logic into custom hooks."),
        row("tests", "Test Files", "Rules for test files", "checkmark.seal", "**/*.test.{ts,tsx}", false, "---\napplyTo: \"**/*.test.{ts,tsx}\"\n---\n\nUse describe blocks to group related tests.\nUse meaningful test names that describe behavior.\nFollow Arrange-Act-Assert pattern.\nMock external dependencies and API calls."),
        row("api", "API Routes", "Rules for API route files", "network", "**/api/**/*.ts", false, "---\napplyTo: \"**/api/**/*.ts\"\n---\n\nInclude input validation for all endpoints.\nUse consistent error response format.\nAdd rate limiting considerations.\nDocument endpoints with OpenAPI comments."),
    };
    // Every caller shares this one list, built on the first call.
    return rows;
}
// clang-format on
