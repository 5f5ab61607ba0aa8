#include "inspector_fixture.h"

#include "inspector_views/agent_inspector_content.h"
#include "inspector_views/aider_inspector_content.h"
#include "inspector_views/assistant_value_block.h"
#include "inspector_views/copilot_inspector_content.h"
#include "inspector_views/cursor_inspector_content.h"
#include "inspector_views/frontmatter_card.h"
#include "inspector_views/skill_inspector_content.h"
#include "inspector_views/slash_command_inspector_content.h"
#include "ui/inspector_row.h"
#include "ui/shown_text.h"

#include <gtest/gtest.h>

#include <functional>

// A value of a file's frontmatter or settings as long as a megabyte, on one
// line: the pane shows and lays out its first lines alone, when the file is
// shown and at each keystroke, and its tooltip holds the rest.
namespace {

// More than any description an assistant allows takes at the pane's
// narrowest, and a page of the pane at most.
constexpr int mostShownLines = 40;

struct LongValue {
    const char* name;
    const char* path;
    // The file's text, its value standing for "%1".
    const char* text;
    std::function<ElidedLabel*(const InspectorFixture&)> label;
};

// Names a row where a failure shows it.
[[maybe_unused]] void PrintTo(const LongValue& value, std::ostream* out) {
    *out << value.name;
}

ElidedLabel* valueOf(AssistantValueBlock* block) {
    return block ? block->valueLabel() : nullptr;
}

const LongValue longValues[] = {
    {"skillDescription", ".claude/skills/pdf/SKILL.md",
     "---\nname: processing-pdfs\ndescription: %1\n---\n# PDFs\n",
     [](const InspectorFixture& f) {
         auto* skill = f.content<SkillInspectorContent>();
         return skill ? skill->descriptionText() : nullptr;
     }},
    {"commandDescription", ".claude/commands/review.md", "---\ndescription: %1\n---\nReview\n",
     [](const InspectorFixture& f) {
         auto* command = f.content<SlashCommandInspectorContent>();
         return command ? command->description() : nullptr;
     }},
    {"agentDescription", ".claude/agents/reviewer.md",
     "---\nname: reviewer\ndescription: %1\n---\nYou review.\n",
     [](const InspectorFixture& f) {
         auto* agent = f.content<AgentInspectorContent>();
         return agent ? agent->description() : nullptr;
     }},
    {"cursorDescription", ".cursor/rules/pdf.mdc", "---\ndescription: %1\n---\nUse tabs.\n",
     [](const InspectorFixture& f) {
         auto* cursor = f.content<CursorInspectorContent>();
         return cursor ? valueOf(cursor->descriptionBlock()) : nullptr;
     }},
    {"copilotApplyTo", ".github/instructions/pdf.instructions.md",
     "---\napplyTo: \"%1\"\n---\n# PDFs\n",
     [](const InspectorFixture& f) {
         auto* copilot = f.content<CopilotInspectorContent>();
         return copilot ? valueOf(copilot->applyToBlock()) : nullptr;
     }},
    {"aiderLintCommand", ".aider.conf.yml", "lint-cmd: %1\n",
     [](const InspectorFixture& f) {
         auto* aider = f.content<AiderInspectorContent>();
         return aider ? valueOf(aider->lintBlock()) : nullptr;
     }},
    // On two lines already, and so are the lines it lays out.
    {"frontmatterValue", "docs/README.md", "---\ndescription: %1\n---\n# Docs\n",
     [](const InspectorFixture& f) {
         auto* frontmatter = f.content<FrontmatterCard>();
         return frontmatter && frontmatter->rows().size() == 1
                    ? frontmatter->rows().first()->valueLabel()
                    : nullptr;
     }},
};

// About `size` characters on one line, taken by every reader as written (no
// ", " to split a pattern at, no ": " or " #" for YAML): words of prose, or
// one word with no place to break a line, which Qt lays out at the widest cost.
QString oneLine(qsizetype size, bool words) {
    QString text;
    text.reserve(size + 80);
    for (int i = 0; text.size() < size; ++i)
        text += words
                    ? QStringLiteral("Extracts the text of page %1 from PDF files and checks it. ")
                          .arg(i)
                    : QStringLiteral("ExtractsTheTextOfPage%1FromPDFFiles").arg(i);
    return text.trimmed();
}

class InspectorMegabyteValue : public testing::TestWithParam<LongValue> {};

TEST_P(InspectorMegabyteValue, ShowsItsFirstLinesAndItsTooltipHoldsIt) {
    const LongValue& row = GetParam();
    InspectorFixture f;
    f.open(QString::fromLatin1(row.path), QString::fromLatin1(row.text).arg("Short.").toUtf8());
    ElidedLabel* label = row.label(f);
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(label->text(), "Short.");
    // Asked first, so that a label that would lay out a megabyte says so at
    // once rather than after minutes.
    ASSERT_LE(label->maximumLines(), mostShownLines);

    QStringList texts;
    for (const bool words : {true, false}) {
        // Shown, then a keystroke at its start and one halfway through.
        const QString value = oneLine(1000 * 1000, words);
        texts << value << u'A' + value << QString(value).insert(value.size() / 2, u'B');
    }
    for (const QString& typed : std::as_const(texts)) {
        SCOPED_TRACE(typed.left(20).toStdString());
        f.state->updateContent(QString::fromLatin1(row.text).arg(typed));
        ASSERT_TRUE(testsupport::waitUntil([&] { return f.view->isUpToDate(); }));
        f.settle();
        label = row.label(f);
        ASSERT_NE(label, nullptr);
        ASSERT_EQ(label->text().size(), typed.size());

        const QStringList lines = label->displayedLines();
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_LE(lines.size(), label->maximumLines());
        EXPECT_LE(label->height(), label->maximumLines() * label->fontMetrics().lineSpacing());
        // The first lines as written, the last of them cut with an ellipsis.
        QString shown = lines.join(QString());
        ASSERT_TRUE(shown.endsWith(u'…')) << shown.toStdString();
        shown.chop(1);
        EXPECT_TRUE(typed.startsWith(shown.trimmed())) << shown.toStdString();
        EXPECT_GT(shown.size(), 20);
        EXPECT_TRUE(label->isElided());
        EXPECT_EQ(label->toolTip(), plainTextTip(typed, label));
    }
}

INSTANTIATE_TEST_SUITE_P(Blocks, InspectorMegabyteValue, testing::ValuesIn(longValues),
                         [](const auto& value) { return std::string(value.param.name); });

} // namespace
