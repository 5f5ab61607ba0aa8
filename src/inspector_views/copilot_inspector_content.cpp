/*
 * Shows what analyzeCopilotInstructions finds in a Copilot instruction file, across four cards.
 * These are a scope badge, the applyTo pattern or a note on its absence, section and instruction
 * counts with up to five section names, and a pair of statistics. The constructor builds every
 * widget once, and showReading decides for each file which of them are shown, overwriting
 * everything the previous file set. reader analyses the text at once and returns a Show that
 * carries the Reading and writes it out when run.
 */
#include "inspector_views/copilot_inspector_content.h"

#include "inspector/copilot_analysis.h"
#include "inspector_views/assistant_badge_row.h"
#include "inspector_views/assistant_cards.h"
#include "inspector_views/assistant_count_row.h"
#include "inspector_views/assistant_row_list.h"
#include "inspector_views/assistant_statistics.h"
#include "inspector_views/assistant_value_block.h"
#include "ui/inspector_card.h"
#include "ui/labels.h"
#include "ui/symbol_label.h"
#include "ui/type_scale.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace assistantcards;

namespace {
// The number of section names the Structure card lists; the remaining sections are counted in the
// "+N more" note.
constexpr int listedSections = 5;
} // namespace

CopilotInspectorContent::CopilotInspectorContent(QWidget* parent)
    : InspectorContent(parent) {
    QVBoxLayout* column = cardColumn(this);

    m_scope = addBadgeCard(column, QStringLiteral("Scope"), QStringLiteral("airplane"), this);

    InspectorCard* pattern = addCard(column, QStringLiteral("Path Pattern"),
                                     QStringLiteral("doc.text.magnifyingglass"), this);
    m_applyTo = new AssistantValueBlock(QStringLiteral("applyTo"), monospacedCaption(),
                                        NamedColor::orange, pattern);
    m_applyTo->setBoxColor(NamedColor::orange);
    pattern->contentLayout()->addWidget(m_applyTo);
    m_missingPattern = new SymbolLabel(QStringLiteral("exclamationmark.triangle"),
                                       QStringLiteral("No applyTo pattern - add frontmatter"),
                                       textFont(TextStyle::caption), NamedColor::orange, pattern);
    pattern->contentLayout()->addWidget(m_missingPattern);
    m_repositoryWide = makeLabel(QStringLiteral("Repository-wide (no path filter)"),
                                 textFont(TextStyle::caption), NamedColor::secondary, pattern);
    pattern->contentLayout()->addWidget(m_repositoryWide);

    InspectorCard* structure =
        addCard(column, QStringLiteral("Structure"), QStringLiteral("list.bullet"), this);
    QVBoxLayout* rows = structure->contentLayout();
    m_sectionCount =
        new AssistantCountRow(QStringLiteral("Sections"), NamedColor::secondary, structure);
    rows->addWidget(m_sectionCount);
    m_instructionCount =
        new AssistantCountRow(QStringLiteral("Instructions"), NamedColor::secondary, structure);
    rows->addWidget(m_instructionCount);
    m_divider = addDivider(rows, structure);
    m_sections = new AssistantRowList(sectionRowLook(), structure);
    rows->addWidget(m_sections);
    // Starts empty; showReading gives it text only when there are more sections than
    // listedSections.
    m_more = makeNote(QString(), structure);
    rows->addWidget(m_more);

    m_statistics =
        addStatisticsCard(column, QStringLiteral("Words"), QStringLiteral("textformat.size"), this);
}

struct CopilotInspectorContent::Reading {
    CopilotAnalysis analysis;
};

InspectorContent::Reader CopilotInspectorContent::reader() {
    return [this](const FileItem& file, const QString& content) -> Show {
        return [this, reading = Reading{analyzeCopilotInstructions(file, content)}] {
            showReading(reading);
        };
    };
}

void CopilotInspectorContent::showReading(const Reading& reading) {
    const CopilotAnalysis& analysis = reading.analysis;

    m_scope->set(analysis.scope, analysis.scopeColor, QStringLiteral("GitHub Copilot"),
                 NamedColor::tertiary, analysis.scopeDescription);

    // Compared as literal text with the analysis' scope, so only the exact string "Path-specific"
    // counts as path-specific.
    const bool pathSpecific = analysis.scope == u"Path-specific";
    // Exactly one of the three pattern widgets shows. The applyTo block shows when a pattern
    // exists. Otherwise the warning shows for a path-specific file, and the repository-wide note
    // shows for any other file.
    setShown(m_applyTo, analysis.applyTo.has_value());
    if (analysis.applyTo)
        m_applyTo->setValue(*analysis.applyTo);
    setShown(m_missingPattern, !analysis.applyTo && pathSpecific);
    setShown(m_repositoryWide, !analysis.applyTo && !pathSpecific);

    const qsizetype sections = analysis.sections.size();
    m_sectionCount->setCount(sections, NamedColor::secondary);
    m_instructionCount->setCount(analysis.instructionCount, NamedColor::secondary);
    setShown(m_divider, sections > 0);
    setShown(m_sections, sections > 0);
    // mid(0, 5) returns every item when there are fewer than five. With 8 sections, the list shows
    // the first five and the note reads "+3 more".
    m_sections->setItems(analysis.sections.mid(0, listedSections));
    setShown(m_more, sections > listedSections);
    // When the note is hidden it keeps the last text it was given; only its visibility changes.
    if (sections > listedSections)
        setLabelText(m_more, QStringLiteral("+%1 more").arg(sections - listedSections));

    m_statistics->setValues(analysis.lineCount, analysis.wordCount);
}
