/*
 * Shows what analyzeCodex finds in an AGENTS.md as four stacked cards: a scope badge, an override
 * status with a note, a section list and a pair of statistics. The constructor builds every widget
 * once. reader returns a function that analyses a file's text, relative to the home directory, and
 * returns a Show that only then writes the result into those widgets. The Show holds its own copy
 * of the Reading and a pointer to this content, so it must run while the content still exists.
 */
#include "inspector_views/codex_inspector_content.h"

#include "inspector/codex_analysis.h"
#include "inspector_views/assistant_badge_row.h"
#include "inspector_views/assistant_cards.h"
#include "inspector_views/assistant_row_list.h"
#include "inspector_views/assistant_statistics.h"
#include "ui/inspector_card.h"
#include "ui/symbol_label.h"
#include "ui/type_scale.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace assistantcards;

CodexInspectorContent::CodexInspectorContent(QWidget* parent)
    : InspectorContent(parent) {
    QVBoxLayout* column = cardColumn(this);

    m_scope =
        addBadgeCard(column, QStringLiteral("File Level"), QStringLiteral("doc.text.fill"), this);

    InspectorCard* status = addCard(column, QStringLiteral("Override Status"),
                                    QStringLiteral("arrow.triangle.branch"), this);
    auto* row = new QHBoxLayout();
    m_override = new SymbolLabel(QStringLiteral("minus.circle"), QStringLiteral("No override"),
                                 textFont(TextStyle::caption), NamedColor::secondary, status);
    row->addWidget(m_override);
    row->addStretch(1);
    status->contentLayout()->addLayout(row);
    // showReading shows this note only when an override exists and hides it for every other file.
    m_overrideNote = makeNote(QStringLiteral("AGENTS.override.md will take precedence"), status);
    status->contentLayout()->addWidget(m_overrideNote);

    m_sections = addSectionList(
        addCard(column, QStringLiteral("Sections"), QStringLiteral("list.bullet"), this));

    m_statistics = addStatisticsCard(column, QStringLiteral("Est. Tokens"),
                                     QStringLiteral("character.cursor.ibeam"), this);
}

struct CodexInspectorContent::Reading {
    CodexAnalysis analysis;
};

InspectorContent::Reader CodexInspectorContent::reader() {
    return [this](const FileItem& file, const QString& content) -> Show {
        return [this, reading = Reading{analyzeCodex(file, content, QDir::homePath())}] {
            showReading(reading);
        };
    };
}

void CodexInspectorContent::showReading(const Reading& reading) {
    const CodexAnalysis& analysis = reading.analysis;
    m_scope->set(analysis.scope, analysis.scopeColor, QStringLiteral("OpenAI Codex"),
                 NamedColor::tertiary, analysis.scopeDescription);
    // Both branches set the symbol, the text and the colour, so a file without an override fully
    // replaces what the previous file showed.
    if (analysis.hasOverride)
        m_override->set(QStringLiteral("checkmark.circle.fill"), QStringLiteral("Override exists"),
                        NamedColor::orange);
    else
        m_override->set(QStringLiteral("minus.circle"), QStringLiteral("No override"),
                        NamedColor::secondary);
    setShown(m_overrideNote, analysis.hasOverride);
    m_sections->setItems(analysis.sections);
    // The line count goes to the first tile and the token estimate to the second.
    m_statistics->setValues(analysis.lineCount, analysis.tokenEstimate);
}
