/*
 * Builds four cards for Windsurf files: type, character limit, structure and statistics. The two
 * limits are fixed at construction and also printed in two notes. reader() copies the limits into
 * a function that runs analyzeWindsurf with them and returns a Show closure owning the
 * WindsurfAnalysis. showReading then fills every card from that analysis. The count label compares
 * the character count with the per-rule limit only; the total limit reaches the analysis and the
 * note text but no other label.
 */
#include "inspector_views/windsurf_inspector_content.h"

#include "inspector/windsurf_analysis.h"
#include "inspector_views/assistant_badge_row.h"
#include "inspector_views/assistant_cards.h"
#include "inspector_views/assistant_count_row.h"
#include "inspector_views/assistant_row_list.h"
#include "inspector_views/assistant_statistics.h"
#include "inspector_views/limit_bar.h"
#include "ui/inspector_card.h"
#include "ui/labels.h"
#include "ui/type_scale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace assistantcards;

namespace {
// At most this many sections are listed. A file with 8 sections shows 8 in the count row but lists
// only the first 5.
constexpr int listedSections = 5;
} // namespace

WindsurfInspectorContent::WindsurfInspectorContent(int perRuleLimit, int totalLimit,
                                                   QWidget* parent)
    : InspectorContent(parent)
    , m_perRuleLimit(perRuleLimit)
    , m_totalLimit(totalLimit) {
    QVBoxLayout* column = cardColumn(this);

    m_type = addBadgeCard(column, QStringLiteral("File Type"), QStringLiteral("wind"), this);

    InspectorCard* limit = addCard(column, QStringLiteral("Character Limit"),
                                   QStringLiteral("gauge.with.dots.needle.bottom.50percent"), this);
    auto* measure = new QVBoxLayout();
    measure->setSpacing(4);
    auto* countRow = new QHBoxLayout();
    m_count = makeLabel(QString(), monospacedCaption(), NamedColor::primary, limit);
    countRow->addWidget(m_count);
    countRow->addStretch(1);
    m_status = makeLabel(QString(), textFont(TextStyle::caption), NamedColor::green, limit);
    countRow->addWidget(m_status);
    measure->addLayout(countRow);
    m_bar = new LimitBar(limit);
    measure->addWidget(m_bar);
    limit->contentLayout()->addLayout(measure);
    auto* limits = new QVBoxLayout();
    limits->setContentsMargins(0, 4, 0, 0);
    limits->setSpacing(2);
    // These note texts are set once here, because the limits never change after construction.
    m_perRule = makeNote(QStringLiteral("Per rule: %1 chars").arg(perRuleLimit), limit);
    m_total = makeNote(QStringLiteral("Total combined: %1 chars").arg(totalLimit), limit);
    limits->addWidget(m_perRule);
    limits->addWidget(m_total);
    limit->contentLayout()->addLayout(limits);

    InspectorCard* structure =
        addCard(column, QStringLiteral("Structure"), QStringLiteral("list.bullet"), this);
    QVBoxLayout* rows = structure->contentLayout();
    m_structureCount =
        new AssistantCountRow(QStringLiteral("Numbered Rules"), NamedColor::cyan, structure);
    rows->addWidget(m_structureCount);
    m_sectionCount =
        new AssistantCountRow(QStringLiteral("Sections"), NamedColor::secondary, structure);
    rows->addWidget(m_sectionCount);
    m_divider = addDivider(rows, structure);
    m_sections = new AssistantRowList(sectionRowLook(), structure);
    rows->addWidget(m_sections);

    m_statistics = addStatisticsCard(column, QStringLiteral("Chars"),
                                     QStringLiteral("character.cursor.ibeam"), this);
}

struct WindsurfInspectorContent::Reading {
    WindsurfAnalysis analysis;
};

InspectorContent::Reader WindsurfInspectorContent::reader() {
    // The limits are captured by value, so the reading step reads no member of this widget.
    return [this, perRule = m_perRuleLimit, total = m_totalLimit](const FileItem& file,
                                                                  const QString& content) -> Show {
        return [this, reading = Reading{analyzeWindsurf(file, content, perRule, total)}] {
            showReading(reading);
        };
    };
}

void WindsurfInspectorContent::showReading(const Reading& reading) {
    const WindsurfAnalysis& analysis = reading.analysis;

    // Legacy files get an orange "Legacy" tag; others get a tertiary "Windsurf" tag.
    m_type->set(analysis.typeText, analysis.typeColor,
                analysis.isLegacy ? QStringLiteral("Legacy") : QStringLiteral("Windsurf"),
                analysis.isLegacy ? NamedColor::orange : NamedColor::tertiary,
                analysis.typeDescription);

    // For example, 4200 characters with a per-rule limit of 6000 show "4200 / 6000".
    setLabelText(m_count,
                 QStringLiteral("%1 / %2").arg(analysis.characterCount).arg(m_perRuleLimit));
    // One colour serves both the status text and the bar, so the two always match.
    const NamedColor statusColor = windsurfLimitStatusColor(analysis.limitStatus);
    setLabelText(m_status, windsurfLimitStatusText(analysis.limitStatus));
    setLabelColor(m_status, statusColor);
    m_bar->set(analysis.limitFraction, statusColor);

    // Workflows relabel the row as steps in purple. The else branch restores the rule label and
    // colour, because the same row is reused for the next file.
    if (analysis.isWorkflow) {
        m_structureCount->setLabel(QStringLiteral("Workflow Steps"));
        m_structureCount->setCount(analysis.workflowStepCount, NamedColor::purple);
    } else {
        m_structureCount->setLabel(QStringLiteral("Numbered Rules"));
        m_structureCount->setCount(analysis.numberedRuleCount, NamedColor::cyan);
    }
    const qsizetype sections = analysis.sections.size();
    m_sectionCount->setCount(sections, NamedColor::secondary);
    // With no sections, the divider and the list are hidden together, leaving only the count row.
    setShown(m_divider, sections > 0);
    setShown(m_sections, sections > 0);
    // The look is set on every refresh, because a workflow and a rule file may follow one another.
    m_sections->setLook(sectionRowLook(analysis.isWorkflow ? QStringLiteral("arrow.right.circle")
                                                           : QStringLiteral("text.alignleft")));
    // mid returns the whole list when it has fewer than five sections.
    m_sections->setItems(analysis.sections.mid(0, listedSections));

    // Feeds the "Chars" statistics card with the line and character counts from the same analysis.
    m_statistics->setValues(analysis.lineCount, analysis.characterCount);
}
