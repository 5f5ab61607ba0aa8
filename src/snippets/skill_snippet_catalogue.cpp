/*
 * Defines the SKILL.md snippet catalogue as one function-local static list, built on the first
 * call to SkillSnippet::all() and returned by reference on every later call. Each braced row gives
 * the snippet's fields in order: id, name, category, symbol name and inserted content. The list's
 * order is the order shown, and each row's content ends with a line break. Whole-file templates
 * elsewhere never do.
 */
#include "snippets/skill_snippet.h"

// Rows of the SKILL.md catalogue, one per line, in the order the panel and the wizards list
// them. Contents are stored exactly as inserted.
// clang-format off

template <> const QList<SkillSnippet>& SkillSnippet::all() {
    using enum SkillSnippetCategory;
    // Rows are grouped by category in the enumeration's order: frontmatter, workflow, reference,
    // scripts. A new row belongs beside its category so the grouping holds. Ids are unique within
    // this list. Symbols are not: "arrow.triangle.branch" serves both fm-hooks and wf-conditional,
    // and "terminal" serves both ref-script and script-bash. Only the id tells rows apart.
    static const QList<SkillSnippet> rows{
        {"fm-basic", "Basic Frontmatter", frontmatter, "doc.badge.gearshape", "---\nname: skill-name\ndescription: Brief description of what this skill does and when to use it\n---\n"},
        {"fm-tools", "With Allowed Tools", frontmatter, "wrench.and.screwdriver", "---\nname: skill-name\ndescription: Brief description of what this skill does and when to use it\nallowed-tools: Bash, Read, Write, Edit\n---\n"},
        {"fm-hooks", "With Hooks", frontmatter, "arrow.triangle.branch", "---\nname: skill-name\ndescription: Brief description of what this skill does and when to use it\nhooks:\n  PreToolUse:\n    - command: ./validate.sh\n---\n"},
        {"fm-full", "Full Frontmatter", frontmatter, "doc.richtext", "---\nname: skill-name\ndescription: Brief description of what this skill does and when to use it\nallowed-tools: Bash, Read, Write, Edit, Glob, Grep\nhooks:\n  PreToolUse:\n    - command: ./pre-check.sh\n  PostToolUse:\n    - command: ./post-check.sh\n---\n"},
        {"wf-checklist", "Workflow Checklist", workflow, "checklist", "## Workflow\n\nCopy this checklist and track your progress:\n\n```\nProgress:\n- [ ] Step 1: Description\n- [ ] Step 2: Description\n- [ ] Step 3: Description\n- [ ] Step 4: Verify results\n```\n"},
        {"wf-numbered", "Numbered Steps", workflow, "list.number", "## Workflow\n\n1. **First Phase**: Description of what to do\n2. **Second Phase**: Description of next step\n3. **Verification**: Confirm results are correct\n"},
        {"wf-conditional", "Conditional Workflow", workflow, "arrow.triangle.branch", "## Workflow\n\n1. Determine the scenario:\n\n   **Scenario A?** -> Follow \"Path A\" below\n   **Scenario B?** -> Follow \"Path B\" below\n\n2. **Path A**:\n   - Step A1\n   - Step A2\n\n3. **Path B**:\n   - Step B1\n   - Step B2\n"},
        {"wf-feedback", "Feedback Loop", workflow, "arrow.2.circlepath", "## Validation Loop\n\n1. Perform the operation\n2. **Validate immediately**: Run validation check\n3. If validation fails:\n   - Review the error message\n   - Fix the issues\n   - Return to step 1\n4. **Only proceed when validation passes**\n"},
        {"ref-file", "File Reference", reference, "doc.on.doc", "For detailed instructions, see [DETAILED.md](DETAILED.md)\n"},
        {"ref-script", "Script Reference", reference, "terminal", "Run the helper script:\n```bash\n./scripts/helper.sh input output\n```\n"},
        {"ref-seealso", "See Also Section", reference, "link", "## See Also\n\n- **Advanced Features**: See [ADVANCED.md](ADVANCED.md)\n- **API Reference**: See [REFERENCE.md](REFERENCE.md)\n- **Examples**: See [EXAMPLES.md](EXAMPLES.md)\n"},
        {"script-doc", "Script Documentation", scripts, "doc.text", "## Available Scripts\n\n| Script | Purpose |\n|--------|---------|\n| `scripts/main.sh` | Main processing script |\n| `scripts/validate.sh` | Validates input |\n| `scripts/cleanup.sh` | Cleans up temporary files |\n"},
        {"script-example", "Code Example", scripts, "curlybraces", "### Example\n\n```python\n# Example usage\ndef process(input_data):\n    # Process the data\n    result = transform(input_data)\n    return result\n```\n"},
        {"script-bash", "Bash Command", scripts, "terminal", "```bash\n# Command description\ncommand --option argument\n```\n"},
    };
    // The initialiser ran once, on the first call, under the language's guaranteed one-time
    // initialisation of local statics. Every call returns this same list.
    return rows;
}
// clang-format on
