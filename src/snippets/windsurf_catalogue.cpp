/*
 * Defines the three Windsurf catalogues: insertable snippets, whole rule templates and whole
 * workflow templates. Each all() builds its list once in a function-local static and returns it by
 * reference afterwards. Snippet rows are braced in field order. The two template lists go through
 * the templateRow and sectionRow helpers, which take the recommended flag before the content.
 * Snippet contents end with a line break; template contents do not, as the template records
 * require.
 */
#include "snippets/catalogue_row.h"
#include "snippets/windsurf_rule_template.h"
#include "snippets/windsurf_snippet.h"
#include "snippets/windsurf_workflow_template.h"

// Rows of the Windsurf catalogue, one per line, in the order the panel and the wizards list
// them. Contents are stored exactly as inserted.
// clang-format off

template <> const QList<WindsurfSnippet>& WindsurfSnippet::all() {
    using enum WindsurfSnippetCategory;
    // Grouped by category in the enumeration's order: rules, workflow, restrictions, style. Ids
    // are unique here, but "wf-checklist" is also an id in the SKILL.md catalogue, so an id names
    // a row only within its own catalogue.
    static const QList<WindsurfSnippet> rows{
        {"rule-numbered", "Numbered Rule", rules, "list.number", "1. First rule description\n2. Second rule description\n3. Third rule description\n"},
        {"rule-bullet", "Bullet Rule", rules, "list.bullet", "- Rule one\n- Rule two\n- Rule three\n"},
        {"wf-step", "Workflow Step", workflow, "arrow.right.circle", "## Step N: Step Name\n- Action item 1\n- Action item 2\n- Verification check\n"},
        {"wf-checklist", "Checklist", workflow, "checklist", "### Checklist\n- [ ] Item 1\n- [ ] Item 2\n- [ ] Item 3\n"},
        {"restrict-modify", "Don't Modify", restrictions, "folder.badge.minus", "Don't modify any files in /path/to/folder\n"},
        {"restrict-api", "Don't Use API", restrictions, "xmark.circle", "Don't use these deprecated APIs:\n- deprecatedFunction()\n- oldModule\n"},
        {"restrict-pattern", "Avoid Pattern", restrictions, "exclamationmark.triangle", "Avoid using:\n- Pattern to avoid\n- Reason why\n"},
        {"style-naming", "Naming Convention", style, "textformat.abc", "## Naming Conventions\n- camelCase for variables and functions\n- PascalCase for classes and types\n- SCREAMING_CASE for constants\n"},
        {"style-code", "Code Style", style, "textformat", "- Use English for all code and documentation\n- Always declare types for variables and functions\n- Avoid using `any`\n"},
    };
    return rows;
}

template <> const QList<WindsurfRuleTemplate>& WindsurfRuleTemplate::all() {
    using enum WindsurfRuleType;
    // row points at the helper specialised for this template and its rule type, which keeps each
    // line below a short call. Its arguments run: id, name, description, symbol, rule type,
    // recommended flag, content.
    const auto row = &templateRow<WindsurfRuleTemplate, WindsurfRuleTemplate::RuleType>;
    // The two recommended rows, general and build, come first, as all() promises; a new
    // recommended row belongs before testing. All three rule types appear: always for general,
    // build and vendor, modelDecision for testing, glob for style. Each content is a whole rule
    // with no trailing line break.
    static const QList<WindsurfRuleTemplate> rows{
        row("general", "General Rules", "Basic project-wide rules", "doc.text", always, true, "1. Follow existing code patterns in the repository\n2. Write clear, self-documenting code\n3. Add comments only for complex logic\n4. Keep functions small and focused\n\n## Code Style\n- Use English for all code and documentation\n- Always declare types for variables and functions\n- Avoid using `any` type"),
        row("build", "Build System", "Build and tooling preferences", "hammer.fill", always, true, "1. My build system is Bazel\n2. My testing framework is pytest\n3. Use pnpm for package management\n\n## Commands\n- Build: `bazel build //...`\n- Test: `bazel test //...`\n- Lint: `pnpm run lint`"),
        row("testing", "Testing Rules", "Testing conventions", "checkmark.seal", modelDecision, false, "When writing tests:\n1. Use descriptive test names\n2. Follow Arrange-Act-Assert pattern\n3. Mock external dependencies\n4. Test edge cases and error conditions\n\n## Coverage\n- Aim for 80% code coverage\n- Critical paths should have 100% coverage"),
        row("vendor", "Vendor Restrictions", "Files and folders to avoid", "folder.badge.minus", always, false, "3. Don't modify any files in /vendor\n4. Don't use these deprecated APIs:\n   - oldFunction()\n   - legacyModule\n\n## Off-Limits Directories\n- `/vendor` - Third-party code\n- `/generated` - Auto-generated files\n- `/node_modules` - Dependencies"),
        row("style", "Code Style", "Coding conventions", "textformat", glob, false, "## Code Style\n\n- Use English for all code and documentation\n- Always declare types for variables and functions\n- Avoid using `any` type\n- Keep functions short and focused\n- Maximum line length: 100 characters\n\n## Naming\n- camelCase for variables and functions\n- PascalCase for classes and types\n- SCREAMING_CASE for constants"),
    };
    return rows;
}

// An ordinary member definition, with no template<>, because WindsurfWorkflowTemplate is its own
// struct deriving from SectionRecord rather than a specialised template.
const QList<WindsurfWorkflowTemplate>& WindsurfWorkflowTemplate::all() {
    // sectionRow takes id, name, description, symbol, recommended flag and content. These are the
    // record's fields with the flag moved ahead of the content.
    const auto row = &sectionRow<WindsurfWorkflowTemplate>;
    // Feature and bug fix are recommended and lead the list; refactor follows. Each content is a
    // whole Markdown workflow with one heading per step and no trailing line break.
    static const QList<WindsurfWorkflowTemplate> rows{
        row("feature", "Feature Workflow", "Multi-step process for new features", "sparkles", true, "# New Feature Workflow\n\n## Step 1: Planning\n- Review requirements\n- Identify the affected files\n- Outline the approach\n\n## Step 2: Implementation\n- Create necessary files\n- Implement the core logic\n- Follow existing code patterns\n\n## Step 3: Testing\n- Write unit tests\n- Run the full test suite\n- Fix any failures\n\n## Step 4: Documentation\n- Update README if needed\n- Comment complex logic\n- Note the change in the changelog\n\n## Step 5: Review\n- Self-review code\n- Check edge cases\n- Open a pull request"),
        row("bugfix", "Bug Fix Workflow", "Process for fixing bugs", "ladybug.fill", true, "# Bug Fix Workflow\n\n## Step 1: Reproduce\n- Understand the bug report\n- Reproduce the issue locally\n- Find the root cause\n\n## Step 2: Fix\n- Make minimal changes to fix\n- Avoid unrelated changes\n- Keep behavior elsewhere unchanged\n\n## Step 3: Test\n- Add test for the bug\n- Run the full test suite\n- Verify the fix by hand\n\n## Step 4: Document\n- Update comments if needed\n- Describe the fix in the commit message"),
        row("refactor", "Refactor Workflow", "Process for code refactoring", "arrow.triangle.2.circlepath", false, "# Refactoring Workflow\n\n## Step 1: Ensure Tests\n- Verify existing test coverage\n- Add tests for uncovered behavior\n\n## Step 2: Small Steps\n- Make one change at a time\n- Run tests after each change\n- Commit each working state\n\n## Step 3: No Behavior Changes\n- Output should remain identical\n- Keep public interfaces stable\n- Keep new features out of the refactoring\n\n## Step 4: Clean Up\n- Remove dead code\n- Rename for clarity\n- Update documentation"),
    };
    return rows;
}
// clang-format on
