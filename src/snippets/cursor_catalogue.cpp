/*
 * Defines the shared Cursor lists: insertable snippets for rule files, and whole rule-file
 * templates for the creation wizard. Both are function-local statics, built on the first call and
 * returned by reference from then on. The templates go through templateRow, whose second argument
 * is the type of the rule-type field.
 */
#include "snippets/catalogue_row.h"
#include "snippets/cursor_rule_template.h"
#include "snippets/cursor_snippet.h"

// Rows of the Cursor catalogue, one per line, in the order the panel and the wizards list
// them. Contents are stored exactly as inserted.
// clang-format off

template <> const QList<CursorSnippet>& CursorSnippet::all() {
    using enum CursorSnippetCategory;
    // Each row gives an id, a display name, a category, a symbol name, and verbatim text that ends
    // in a line break. Among the frontmatter rows, fm-globs lists globs with alwaysApply false,
    // fm-always sets alwaysApply true, and fm-basic sets neither.
    static const QList<CursorSnippet> rows{
        {"fm-basic", "Basic Frontmatter", frontmatter, "doc.badge.gearshape", "---\ndescription: Brief description of this rule\nglobs:\nalwaysApply: false\n---\n"},
        {"fm-globs", "With Glob Patterns", frontmatter, "doc.text.magnifyingglass", "---\ndescription: Rules for TypeScript files\nglobs:\n  - \"**/*.ts\"\n  - \"**/*.tsx\"\nalwaysApply: false\n---\n"},
        {"fm-always", "Always Apply", frontmatter, "checkmark.circle.fill", "---\ndescription: Always-on rule\nglobs:\nalwaysApply: true\n---\n"},
        {"rule-do", "Do This", rules, "checkmark.circle", "- Always do X when Y\n"},
        {"rule-dont", "Don't Do This", rules, "xmark.circle", "- Never do X because Y\n"},
        {"rule-prefer", "Prefer This", rules, "star", "- Prefer X over Y for Z\n"},
        {"ref-file", "File Reference", references, "at", "@template-file.ts\n"},
        {"ref-multiple", "Multiple References", references, "doc.on.doc", "See examples:\n@file1\n@file2\n"},
        {"pattern-code", "Code Pattern", patterns, "curlybraces", "Follow this pattern:\n```typescript\n// Pattern example\n```\n"},
        {"pattern-naming", "Naming Convention", patterns, "textformat.abc", "### Naming Conventions\n- Use PascalCase for components\n- Use camelCase for functions\n- Use SCREAMING_CASE for constants\n"},
        {"pattern-structure", "File Structure", patterns, "list.bullet.indent", "### File Structure\n1. Imports\n2. Types/Interfaces\n3. Constants\n4. Main component/function\n5. Exports\n"},
    };
    return rows;
}

// This specialises the generic RuleTemplate member for Cursor; the declaration in
// cursor_rule_template.h makes it visible to callers.
template <> const QList<CursorRuleTemplate>& CursorRuleTemplate::all() {
    using enum CursorRuleType;
    // RuleType is the type of the extra field, so each row passes a CursorRuleType value right
    // after its symbol name.
    const auto row = &templateRow<CursorRuleTemplate, CursorRuleTemplate::RuleType>;
    // Each row passes an id, a name, a description, a symbol, the rule type, the recommended flag
    // and the text. The type must agree with the frontmatter. Rows typed always set alwaysApply
    // true. Rows typed autoAttached list globs. Rows typed agentRequested leave globs empty with
    // alwaysApply false and carry only a description. Recommended rows come first, and texts end
    // without a trailing line break.
    static const QList<CursorRuleTemplate> rows{
        row("always", "Always Apply Rule", "Rule that applies to all requests", "checkmark.circle.fill", always, true, "---\ndescription: General coding guidelines\nglobs:\nalwaysApply: true\n---\n\n- Follow the existing code style in the repository\n- Write clear, self-documenting code\n- Keep functions small and focused\n- Handle errors explicitly"),
        row("glob", "Glob Pattern Rule", "Rule that applies to specific file patterns", "doc.text.magnifyingglass", autoAttached, true, "---\ndescription: TypeScript specific rules\nglobs:\n  - \"**/*.ts\"\n  - \"**/*.tsx\"\nalwaysApply: false\n---\n\n- Use TypeScript strict mode\n- Prefer interfaces over type aliases for object shapes\n- Avoid the `any` type\n- Give exported functions explicit return types"),
        row("agent-requested", "Agent Requested Rule", "AI decides when to apply based on context", "brain.head.profile", agentRequested, false, "---\ndescription: API endpoint creation guidelines\nglobs:\nalwaysApply: false\n---\n\nWhen creating API endpoints:\n- Use RESTful conventions\n- Validate all request input\n- Return consistent error responses\n- Document each endpoint"),
        row("service", "Service Boilerplate", "Template for service creation", "shippingbox", agentRequested, false, "---\ndescription: RPC Service boilerplate\nglobs:\nalwaysApply: false\n---\n\n- Use our internal RPC pattern when defining services\n- Name services in PascalCase with a Service suffix\n- Keep handlers thin and move logic into helpers\n- Follow the service template:\n\n@service-template.ts"),
        row("testing", "Testing Rule", "Testing conventions and requirements", "checkmark.seal", autoAttached, false, "---\ndescription: Testing conventions\nglobs:\n  - \"**/*.test.ts\"\n  - \"**/*.spec.ts\"\nalwaysApply: false\n---\n\n- Use describe/it blocks for organization\n- Name tests after the behavior they check\n- Mock external dependencies\n- Cover error cases as well as the happy path\n- Aim for 80% code coverage"),
        row("docs", "Documentation Rule", "Documentation standards", "doc.text", autoAttached, false, "---\ndescription: Documentation standards\nglobs:\n  - \"**/*.md\"\nalwaysApply: false\n---\n\n- Use clear, concise language\n- Start each document with a short summary\n- Include code examples where they help\n- Keep documentation up to date with the code"),
    };
    return rows;
}
// clang-format on
