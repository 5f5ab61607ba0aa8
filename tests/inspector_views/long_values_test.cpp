#include "inspector_fixture.h"

#include "inspector_views/agent_inspector_content.h"
#include "inspector_views/aider_inspector_content.h"
#include "inspector_views/assistant_row_list.h"
#include "inspector_views/assistant_value_block.h"
#include "inspector_views/copilot_inspector_content.h"
#include "inspector_views/cursor_inspector_content.h"
#include "inspector_views/frontmatter_card.h"
#include "inspector_views/heading_list.h"
#include "inspector_views/memory_inspector_content.h"
#include "inspector_views/settings_inspector_content.h"
#include "inspector_views/skill_inspector_content.h"
#include "inspector_views/slash_command_inspector_content.h"
#include "support/tooltips.h"
#include "ui/inspector_row.h"
#include "ui/shown_text.h"

#include <gtest/gtest.h>

#include <QScreen>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <functional>
#include <utility>

// A value of a file's frontmatter or settings as long as a megabyte, on one
// line, of prose, of one word or of a letter under accents: the pane shows
// and lays out its first lines alone, each no longer than it shows, when the
// file is shown and at each keystroke, and its tooltip holds the rest.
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

// What a long value is made of.
enum class Filling {
    // Prose.
    words,
    // One word with no place to break a line, which Qt lays out at the
    // widest cost.
    oneWord,
    // A letter under combining acute accents: one character as far as a line
    // is concerned, which Qt shapes at a cost that grows with its square.
    marks,
};

// About `size` characters on one line, taken by every reader as written (no
// ", " to split a pattern at, no ": " or " #" for YAML).
QString oneLine(qsizetype size, Filling filling) {
    if (filling == Filling::marks)
        return u'a' + QString(size - 1, QChar(0x0301));
    QString text;
    text.reserve(size + 80);
    for (int i = 0; text.size() < size; ++i)
        text += filling == Filling::words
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

    // The short letter under its accents first: a label that lays all of it
    // out says so while that takes seconds, not hours.
    QStringList texts;
    for (const auto& [size, filling] :
         {std::pair(10 * 1000, Filling::marks), std::pair(1000 * 1000, Filling::words),
          std::pair(1000 * 1000, Filling::oneWord), std::pair(1000 * 1000, Filling::marks)}) {
        // Shown, then a keystroke at its start and one halfway through.
        const QString value = oneLine(size, filling);
        texts << value << u'A' + value << QString(value).insert(value.size() / 2, u'B');
    }
    for (const QString& typed : std::as_const(texts)) {
        SCOPED_TRACE(QStringLiteral("%1 characters from \"%2\"")
                         .arg(typed.size())
                         .arg(typed.left(20))
                         .toStdString());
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
        // Written text takes more than a pixel a character: a line that holds
        // more is of characters that take no room, laid out for nothing.
        const qsizetype lineLength = std::max(label->width(), 128) + 1;
        for (const QString& line : lines) {
            ASSERT_LE(line.size(), lineLength)
                << "a line of " << line.size() << " characters in a label " << label->width()
                << " pixels wide";
        }
        // The first lines as written, the last of them cut with an ellipsis.
        QString shown = lines.join(QString());
        ASSERT_TRUE(shown.endsWith(u'…')) << shown.toStdString();
        shown.chop(1);
        EXPECT_TRUE(typed.startsWith(shown.trimmed())) << shown.toStdString();
        EXPECT_GT(shown.size(), 20);
        EXPECT_TRUE(label->isElided());
        EXPECT_EQ(label->toolTip(), plainTextTip(typed, label));
        // The tooltip holds the text's beginning and says that more follows.
        const QString reads = testsupport::tooltipReads(label->toolTip());
        EXPECT_TRUE(reads.endsWith(u'…'));
        EXPECT_TRUE(typed.startsWith(reads.chopped(1).remove(u'\n')));
        EXPECT_GT(reads.size(), 20);
        // Everything the pane paints, this value among it.
        EXPECT_FALSE(f.view->grab().isNull());
    }
}

INSTANTIATE_TEST_SUITE_P(Blocks, InspectorMegabyteValue, testing::ValuesIn(longValues),
                         [](const auto& value) { return std::string(value.param.name); });

// A value of a file shown on one line, cut with an ellipsis: the widget that
// shows it and where a pointer rests on it.
struct OneLineValue {
    const char* name;
    const char* path;
    // The file's text, its value standing for "%1".
    const char* text;
    std::function<std::pair<QWidget*, QPoint>(const InspectorFixture&)> shown;
};

[[maybe_unused]] void PrintTo(const OneLineValue& value, std::ostream* out) {
    *out << value.name;
}

template <class List> std::pair<QWidget*, QPoint> firstRowOf(List* list) {
    if (!list || list->shownRowCount() < 1)
        return {nullptr, {}};
    return {list, list->rowRect(0).center()};
}

std::pair<QWidget*, QPoint> whole(QWidget* widget) {
    return {widget, widget ? widget->rect().center() : QPoint()};
}

const OneLineValue oneLineValues[] = {
    {"agentModel", ".claude/agents/reviewer.md",
     "---\nname: reviewer\ndescription: Reviews.\nmodel: %1\n---\nYou review.\n",
     [](const InspectorFixture& f) {
         auto* agent = f.content<AgentInspectorContent>();
         return whole(agent ? agent->model() : nullptr);
     }},
    {"agentTool", ".claude/agents/reviewer.md",
     "---\nname: reviewer\ndescription: Reviews.\ntools: Read, %1\n---\nYou review.\n",
     [](const InspectorFixture& f) {
         auto* agent = f.content<AgentInspectorContent>();
         return whole(agent && agent->toolRows().size() == 2 ? agent->toolRows()[1] : nullptr);
     }},
    {"memoryHeading", "CLAUDE.md", "# %1\n\nNotes.\n",
     [](const InspectorFixture& f) {
         auto* memory = f.content<MemoryInspectorContent>();
         return firstRowOf(memory ? memory->sectionList() : nullptr);
     }},
    {"allowedRule", ".claude/settings.json", "{\"permissions\": {\"allow\": [\"%1\"]}}",
     [](const InspectorFixture& f) {
         auto* settings = f.content<SettingsInspectorContent>();
         return firstRowOf(settings ? settings->allowList() : nullptr);
     }},
};

class InspectorMegabyteLine : public testing::TestWithParam<OneLineValue> {};

// A value on one line runs past it: its tooltip says so, with the value's
// beginning and an ellipsis, and the widget paints no more than the line.
TEST_P(InspectorMegabyteLine, IsCutAndItsTooltipHoldsItsBeginning) {
    const OneLineValue& row = GetParam();
    InspectorFixture f;
    f.open(QString::fromLatin1(row.path), QString::fromLatin1(row.text).arg("short").toUtf8());
    // The short letter under its accents first: a widget that lays all of
    // it out finds that it fits, in seconds rather than hours.
    for (const auto& [size, filling] :
         {std::pair(10 * 1000, Filling::marks), std::pair(1000 * 1000, Filling::words),
          std::pair(1000 * 1000, Filling::marks)}) {
        const QString value = oneLine(size, filling);
        SCOPED_TRACE(QStringLiteral("%1 characters from \"%2\"")
                         .arg(value.size())
                         .arg(value.left(20))
                         .toStdString());
        f.state->updateContent(QString::fromLatin1(row.text).arg(value));
        ASSERT_TRUE(testsupport::waitUntil([&] { return f.view->isUpToDate(); }));
        f.settle();
        const auto [widget, at] = row.shown(f);
        ASSERT_NE(widget, nullptr);
        const testsupport::ShownTip tip = testsupport::tipShownAt(widget, at);
        ASSERT_FALSE(tip.text.isEmpty()) << "not cut";
        const QString reads = testsupport::tooltipReads(tip.text);
        EXPECT_TRUE(reads.endsWith(u'…'));
        EXPECT_TRUE(value.startsWith(reads.chopped(1).remove(u'\n')));
        EXPECT_TRUE(widget->screen()->availableGeometry().contains(tip.geometry));
        EXPECT_FALSE(widget->grab().isNull());
    }
}

INSTANTIATE_TEST_SUITE_P(Blocks, InspectorMegabyteLine, testing::ValuesIn(oneLineValues),
                         [](const auto& value) { return std::string(value.param.name); });

// The words of a description as long as an assistant takes one, 1,024
// characters, with sequences a line must not part: prose, letters with their
// accents apart from them and emoji sequences.
QStringList longestDescriptions() {
    const QString units[] = {
        QStringLiteral("Extracts the text of every page from PDF files and checks it. "),
        QStringLiteral("Tie\u0302\u0301ng Vie\u0323\u0302t co\u0301 da\u0302\u0301u. "),
        QStringLiteral("\U0001F469\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466 "
                       "\U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074"
                       "\U000E007F \U0001F44D\U0001F3FD "),
    };
    QStringList texts;
    for (const QString& unit : units) {
        QString text;
        while (text.size() + unit.size() <= 1024)
            text += unit;
        // Spaces at its ends are no part of a value of YAML.
        texts.append(text.trimmed().leftJustified(1024, u'x'));
    }
    return texts;
}

class InspectorLongestValue : public testing::TestWithParam<LongValue> {};

// However long a text is, what a line shows is bounded: a description as
// long as an assistant takes shows whole all the same, with no tooltip.
TEST_P(InspectorLongestValue, ShowsWhole) {
    const LongValue& row = GetParam();
    InspectorFixture f;
    for (const QString& value : longestDescriptions()) {
        SCOPED_TRACE(value.left(20).toStdString());
        ASSERT_EQ(value.size(), 1024);
        f.open(QString::fromLatin1(row.path), QString::fromLatin1(row.text).arg(value).toUtf8());
        ElidedLabel* label = row.label(f);
        ASSERT_NE(label, nullptr);
        ASSERT_TRUE(label->text() == value);
        const QStringList lines = label->displayedLines();
        EXPECT_TRUE(lines.join(QString()) == value) << lines.size() << " lines";
        // No line parts a letter from its accents or an emoji sequence.
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, value);
        qsizetype start = 0;
        for (const QString& line : lines) {
            graphemes.setPosition(start);
            EXPECT_TRUE(graphemes.isAtBoundary()) << "a line starts at " << start;
            start += line.size();
        }
        EXPECT_GE(label->height(), int(lines.size()) * label->fontMetrics().lineSpacing());
        EXPECT_FALSE(label->isElided());
        EXPECT_TRUE(label->toolTip().isEmpty());
    }
}

// The value of a frontmatter row takes two lines: the other values do.
INSTANTIATE_TEST_SUITE_P(Blocks, InspectorLongestValue,
                         testing::ValuesIn(std::begin(longValues), std::end(longValues) - 1),
                         [](const auto& value) { return std::string(value.param.name); });

} // namespace
