#include "inspector/agent_inspection.h"
#include "inspector/aider_analysis.h"
#include "inspector/copilot_analysis.h"
#include "inspector/cursor_analysis.h"
#include "inspector/skill_inspection.h"
#include "model/frontmatter.h"
#include "model/skill_form_model.h"

#include <gtest/gtest.h>

namespace {

// One list of two tools in each layout published files use; "%1" is the key.
struct Layout {
    const char* what;
    QString lines;
    bool commaText = false; // a text of comma-separated items, no YAML list
};

const QList<Layout>& layouts() {
    static const QList<Layout> all{
        {"block", "%1:\n  - Read\n  - Grep\n"},
        {"block at the key's column", "%1:\n- Read\n- Grep\n"},
        {"flow on the key's line", "%1: [Read, Grep]\n"},
        {"flow on the next line", "%1:\n  [ \"Read\", \"Grep\" ]\n"},
        {"flow over several lines", "%1: [\n    Read,\n    Grep,\n  ]\n"},
        {"flow from the next line over two", "%1:\n  ['Read',\n   'Grep']\n"},
        {"comments and blank lines between items",
         "%1:\n  # file tools\n  - Read  # reads\n\n  # search\n  - Grep\n"},
        {"comment at the key's column", "%1:\n# file tools\n  - Read\n  - Grep\n"},
        {"comment after a flow list", "%1: [Read, 'Grep'] # both\n"},
        {"comment after the key", "%1: # both\n  - Read\n  - Grep\n"},
        {"quoted items", "%1:\n  - \"Read\"\n  - 'Grep'\n"},
        {"comma text", "%1: Read, Grep\n", true},
    };
    return all;
}

// A frontmatter with the list between two other keys, then a body.
QString withList(const Layout& layout, const QString& key) {
    return "---\nname: reviewer\n" + layout.lines.arg(key) +
           "description: Reviews code\n---\n\n# Review\n";
}

const QStringList both{"Read", "Grep"};

} // namespace

// Every place that shows a list reads every layout the same.
TEST(ListLayouts, EveryReaderShowsTheItemsOfEveryLayout) {
    for (const Layout& layout : layouts()) {
        SCOPED_TRACE(layout.what);
        const std::optional<QStringList> list = frontmatterList(withList(layout, "tools"), "tools");
        if (layout.commaText)
            EXPECT_EQ(list, std::nullopt);
        else
            EXPECT_EQ(list, both);

        // Skill and command inspectors: a comma text shows as written, which is the same.
        EXPECT_EQ(allowedToolsText(withList(layout, "allowed-tools")), QString("Read, Grep"));
        // Agent inspector: one row per tool.
        const AgentTools tools = agentTools(withList(layout, "tools"));
        EXPECT_EQ(tools.form, AgentTools::Form::rows);
        EXPECT_EQ(tools.rows, both);
        // An agent's model list shows its models.
        EXPECT_EQ(frontmatterModel(withList(layout, "model")), QString("Read, Grep"));
        // Cursor globs.
        const CursorAnalysis rule =
            analyzeCursorRule(FileItem::make("/p/.cursor/rules/a.mdc"), withList(layout, "globs"));
        EXPECT_EQ(rule.globs, both);
        EXPECT_EQ(rule.ruleType, "Auto Attached");
        // Copilot applyTo.
        EXPECT_EQ(
            analyzeCopilotInstructions(FileItem::make("/p/.github/instructions/a.instructions.md"),
                                       withList(layout, "applyTo"))
                .applyTo,
            QString("Read, Grep"));
        // Aider's read-only files, in a configuration file of their own.
        const AiderAnalysis aider =
            analyzeAider(FileItem::make("/p/.aider.conf.yml"),
                         "model: x\n" + layout.lines.arg("read") + "auto-commits: false\n");
        EXPECT_EQ(aider.readFiles, layout.commaText ? QStringList{"Read, Grep"} : both);
        EXPECT_EQ(aider.model, QString("x"));
        EXPECT_FALSE(aider.autoCommits);
    }
}

// Ticking a tool in the skill form keeps every tool the file listed, and the
// lines around the key as they were.
TEST(ListLayouts, TheSkillFormKeepsEveryToolAndEveryOtherLine) {
    for (const Layout& layout : layouts()) {
        SCOPED_TRACE(layout.what);
        const QString file = withList(layout, "allowed-tools");
        const auto model = SkillFormModel::parse(file);
        EXPECT_EQ(model->allowedTools(), both);
        EXPECT_FALSE(model->keptFields().allowedTools);
        EXPECT_EQ(model->toMarkdown(), file);

        model->setAllowedTools(model->allowedTools() + QStringList{"Edit"});
        const QString written = model->toMarkdown();
        EXPECT_TRUE(written.startsWith("---\nname: reviewer\nallowed-tools:"))
            << written.toStdString();
        EXPECT_TRUE(written.endsWith("\ndescription: Reviews code\n---\n\n# Review\n"))
            << written.toStdString();
        EXPECT_EQ(SkillFormModel::parse(written)->allowedTools(),
                  (QStringList{"Read", "Grep", "Edit"}))
            << written.toStdString();
    }
}
