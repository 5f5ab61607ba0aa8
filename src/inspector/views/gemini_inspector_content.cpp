/*
 * Builds the Gemini inspector block as four stacked cards: file level, imports, sections and
 * statistics. The constructor makes every widget once and keeps pointers to the ones that refresh
 * later fills. Each refresh runs one analyzeGemini pass over the current text and writes every
 * kept widget from that single result. The row lists repaint only the rows whose text changed, so
 * an unchanged section list costs nothing.
 */
#include "inspector/views/gemini_inspector_content.h"

#include "inspector/gemini_analysis.h"
#include "inspector/views/assistant_badge_row.h"
#include "inspector/views/assistant_cards.h"
#include "inspector/views/assistant_row_list.h"
#include "inspector/views/assistant_statistics.h"
#include "ui/inspector_card.h"
#include "ui/type_scale.h"

#include <QDir>
#include <QLabel>
#include <QVBoxLayout>

using namespace assistantcards;

GeminiInspectorContent::GeminiInspectorContent(QWidget* parent)
    : InspectorContent(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    InspectorCard* level =
        addCard(column, QStringLiteral("File Level"), QStringLiteral("diamond.fill"), this);
    m_scope = new AssistantBadgeRow(level);
    level->contentLayout()->addWidget(m_scope);

    InspectorCard* imports =
        addCard(column, QStringLiteral("File Imports"), QStringLiteral("doc.on.doc"), this);
    AssistantRowLook importLook;
    importLook.symbol = QStringLiteral("at");
    importLook.symbolColor = NamedColor::indigo;
    importLook.symbolFont = textFont(TextStyle::caption2);
    importLook.font = monospacedCaption();
    importLook.textColor = NamedColor::secondary;
    m_imports = new AssistantRowList(importLook, imports);
    m_imports->setEmptyText(QStringLiteral("No @imports found"));
    imports->contentLayout()->addWidget(m_imports);
    m_hint = makeNote(QStringLiteral("Use @path/to/file.md to import other files"), imports);
    m_hint->setContentsMargins(0, 4, 0, 0);
    imports->contentLayout()->addWidget(m_hint);

    InspectorCard* sections =
        addCard(column, QStringLiteral("Sections"), QStringLiteral("list.bullet"), this);
    m_sections = new AssistantRowList(sectionRowLook(), sections);
    m_sections->setEmptyText(QStringLiteral("No sections found"));
    sections->contentLayout()->addWidget(m_sections);

    InspectorCard* statistics =
        addCard(column, QStringLiteral("Statistics"), QStringLiteral("chart.bar.fill"), this);
    // The two label and symbol pairs name the statistic tiles in order, and refresh passes values
    // in the same order: the line count, then the import count.
    m_statistics = new AssistantStatistics(
        QStringLiteral("Lines"), QStringLiteral("line.3.horizontal"), QStringLiteral("Imports"),
        QStringLiteral("doc.on.doc"), statistics);
    statistics->contentLayout()->addWidget(m_statistics);
}

void GeminiInspectorContent::refresh(const FileItem& file, const QString& content) {
    // The home directory is handed to the analysis with the file and its text. One call yields the
    // scope, the imports, the sections and the line count, so the text is read once per refresh.
    const GeminiAnalysis analysis = analyzeGemini(file, content, QDir::homePath());
    m_scope->set(analysis.scope, analysis.scopeColor, QStringLiteral("Google Gemini"),
                 NamedColor::tertiary, analysis.scopeDescription);
    m_imports->setItems(analysis.imports);
    // The usage hint under the list is visible only while there is at least one import. With none,
    // the list's "No @imports found" text stands alone.
    setShown(m_hint, !analysis.imports.isEmpty());
    m_sections->setItems(analysis.sections);
    // The import tile takes its value from the same list that fills the rows, so the count and the
    // rows always agree.
    m_statistics->setValues(analysis.lineCount, analysis.imports.size());
}
