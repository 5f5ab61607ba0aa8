/*
 * Shows what analyzeCursorRule finds in a Cursor rule file. That is a rule-type badge, a
 * Frontmatter card (description, glob patterns, Always Apply flag or a missing-frontmatter
 * warning), a list of @file references and a pair of statistics. The constructor builds and places
 * every widget once. reader analyses a file's text right away and returns a Show carrying the
 * result. showReading then shows or hides each frontmatter part according to which fields the
 * analysis found, and refills both lists.
 */
#include "inspector_views/cursor_inspector_content.h"

#include "inspector/cursor_analysis.h"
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

CursorInspectorContent::CursorInspectorContent(QWidget* parent)
    : InspectorContent(parent) {
    QVBoxLayout* column = cardColumn(this);

    m_ruleType =
        addBadgeCard(column, QStringLiteral("Rule Type"), QStringLiteral("cursorarrow.rays"), this);

    InspectorCard* frontmatter =
        addCard(column, QStringLiteral("Frontmatter"), QStringLiteral("doc.badge.gearshape"), this);
    QVBoxLayout* rows = frontmatter->contentLayout();
    m_description =
        new AssistantValueBlock(QStringLiteral("Description"), textFont(TextStyle::caption),
                                NamedColor::secondary, frontmatter);
    rows->addWidget(m_description);

    // Glob rows differ from the defaults only in font, colour and a gap of 4 instead of 8. The
    // symbol stays empty, so each row is text alone.
    AssistantRowLook globLook;
    globLook.font = monospacedCaption();
    globLook.textColor = NamedColor::teal;
    globLook.spacing = 4;
    const TitledList globs = makeTitledList(QStringLiteral("Glob Patterns"), globLook, frontmatter);
    m_globsBlock = globs.block;
    m_globs = globs.list;
    rows->addWidget(m_globsBlock);

    m_alwaysApply =
        new AssistantCountRow(QStringLiteral("Always Apply"), NamedColor::secondary, frontmatter);
    // A top margin of 4 sets this row apart from the glob list above it.
    m_alwaysApply->layout()->setContentsMargins(0, 4, 0, 0);
    rows->addWidget(m_alwaysApply);

    // Created with no symbol and no text; showReading sets both for each file.
    m_noFrontmatter = new SymbolLabel(QString(), QString(), textFont(TextStyle::caption),
                                      NamedColor::orange, frontmatter);
    rows->addWidget(m_noFrontmatter);

    InspectorCard* references =
        addCard(column, QStringLiteral("File References"), QStringLiteral("at"), this);
    m_references =
        new AssistantRowList(fileRowLook(QStringLiteral("doc"), NamedColor::teal), references);
    m_references->setEmptyText(QStringLiteral("No @file references found"));
    references->contentLayout()->addWidget(m_references);

    m_statistics =
        addStatisticsCard(column, QStringLiteral("References"), QStringLiteral("at"), this);
}

struct CursorInspectorContent::Reading {
    CursorAnalysis analysis;
};

InspectorContent::Reader CursorInspectorContent::reader() {
    return [this](const FileItem& file, const QString& content) -> Show {
        return
            [this, reading = Reading{analyzeCursorRule(file, content)}] { showReading(reading); };
    };
}

void CursorInspectorContent::showReading(const Reading& reading) {
    const CursorAnalysis& analysis = reading.analysis;

    // For a legacy file the badge gets "Legacy Format" in orange, instead of "Cursor" in the
    // tertiary colour.
    m_ruleType->set(analysis.ruleType, analysis.ruleTypeColor,
                    analysis.isLegacy ? QStringLiteral("Legacy Format") : QStringLiteral("Cursor"),
                    analysis.isLegacy ? NamedColor::orange : NamedColor::tertiary,
                    analysis.ruleTypeDescription);

    setShown(m_description, analysis.description.has_value());
    if (analysis.description)
        m_description->setValue(*analysis.description);
    // Only the block hides when there are no globs. The list still receives the empty list, so no
    // earlier file's globs remain in it.
    setShown(m_globsBlock, !analysis.globs.isEmpty());
    m_globs->setItems(analysis.globs);
    setShown(m_alwaysApply, analysis.alwaysApply.has_value());
    if (analysis.alwaysApply) {
        m_alwaysApply->setValue(*analysis.alwaysApply ? QStringLiteral("Yes")
                                                      : QStringLiteral("No"),
                                *analysis.alwaysApply ? NamedColor::green : NamedColor::secondary);
    }
    setShown(m_noFrontmatter, !analysis.hasFrontmatter);
    // The text is set whether or not the label is shown. A legacy file gets no symbol, and any
    // other file gets the warning triangle.
    if (analysis.isLegacy)
        m_noFrontmatter->set(QString(), QStringLiteral("Legacy format - no frontmatter"),
                             NamedColor::orange);
    else
        m_noFrontmatter->set(QStringLiteral("exclamationmark.triangle"),
                             QStringLiteral("No frontmatter found"), NamedColor::orange);

    m_references->setItems(analysis.fileReferences);
    // The second tile shows the number of references, which are the same items listed in the File
    // References card.
    m_statistics->setValues(analysis.lineCount, analysis.fileReferences.size());
}
