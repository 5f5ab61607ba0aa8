/*
 * Builds the inspector block for a GEMINI.md as one column of four cards, a level badge, the
 * file's @imports with a usage hint, a list of sections and a statistics card, and fills them all
 * from one GeminiAnalysis. The reader runs analyzeGemini and captures only its result, so the Show
 * it returns is the single step that touches the widgets.
 */
#include "inspector_views/gemini_inspector_content.h"

#include "inspector/gemini_analysis.h"
#include "inspector_views/assistant_badge_row.h"
#include "inspector_views/assistant_cards.h"
#include "inspector_views/assistant_row_list.h"
#include "inspector_views/assistant_statistics.h"
#include "ui/inspector_card.h"
#include "ui/type_scale.h"

#include <QDir>
#include <QLabel>
#include <QVBoxLayout>

using namespace assistantcards;

GeminiInspectorContent::GeminiInspectorContent(QWidget* parent)
    : InspectorContent(parent) {
    QVBoxLayout* column = cardColumn(this);

    m_scope =
        addBadgeCard(column, QStringLiteral("File Level"), QStringLiteral("diamond.fill"), this);

    InspectorCard* imports =
        addCard(column, QStringLiteral("File Imports"), QStringLiteral("doc.on.doc"), this);
    m_imports =
        new AssistantRowList(fileRowLook(QStringLiteral("at"), NamedColor::indigo), imports);
    m_imports->setEmptyText(QStringLiteral("No @imports found"));
    imports->contentLayout()->addWidget(m_imports);
    m_hint = makeNote(QStringLiteral("Use @path/to/file.md to import other files"), imports);
    m_hint->setContentsMargins(0, 4, 0, 0);
    imports->contentLayout()->addWidget(m_hint);

    m_sections = addSectionList(
        addCard(column, QStringLiteral("Sections"), QStringLiteral("list.bullet"), this));

    m_statistics =
        addStatisticsCard(column, QStringLiteral("Imports"), QStringLiteral("doc.on.doc"), this);
}

struct GeminiInspectorContent::Reading {
    GeminiAnalysis analysis;
};

InspectorContent::Reader GeminiInspectorContent::reader() {
    return [this](const FileItem& file, const QString& content) -> Show {
        // The analysis, and the home path it is made against, are taken when the reader runs,
        // possibly on another thread; the closure holds the result by value so the show needs
        // nothing else.
        return [this, reading = Reading{analyzeGemini(file, content, QDir::homePath())}] {
            showReading(reading);
        };
    };
}

void GeminiInspectorContent::showReading(const Reading& reading) {
    const GeminiAnalysis& analysis = reading.analysis;
    m_scope->set(analysis.scope, analysis.scopeColor, QStringLiteral("Google Gemini"),
                 NamedColor::tertiary, analysis.scopeDescription);
    m_imports->setItems(analysis.imports);
    // The hint is shown only while the file has at least one import and hidden when the list is
    // empty.
    setShown(m_hint, !analysis.imports.isEmpty());
    m_sections->setItems(analysis.sections);
    // The second figure is the number of imports, counted from the same list the imports card
    // shows.
    m_statistics->setValues(analysis.lineCount, analysis.imports.size());
}
