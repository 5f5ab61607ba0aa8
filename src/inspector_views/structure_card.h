#pragma once

#include "inspector/markdown_analysis.h"
#include "inspector_views/inspector_content.h"
#include "inspector_views/row_list.h"
#include "inspector_views/shown_list.h"

class HeadingList;
class InspectorBadge;
class StatItem;

// The "Structure" card of a plain markdown file: its headings, counts of code
// blocks, links and list items, and the Claude Code keywords it mentions.
class StructureCard : public InspectorContent {
    Q_OBJECT
public:
    explicit StructureCard(QWidget* parent = nullptr);

    Reader reader() override;

    // One painted row per heading, in text order.
    HeadingList* headerList() const { return m_headers; }
    const QList<StatItem*>& stats() const { return m_stats; }
    const QList<InspectorBadge*>& keywordBadges() const { return m_keywords.rows(); }

    // How far a heading of `prefixLength` "#" is indented: 6 per level past the
    // first, growing no further after level 10.
    static int indentFor(qsizetype prefixLength);

private:
    struct Reading;
    void showReading(const Reading& reading);

    QWidget* m_headersBlock = nullptr;
    QWidget* m_keywordsBlock = nullptr;
    HeadingList* m_headers = nullptr;
    ShownList<MarkdownAnalysis::Header> m_shownHeaders;
    QList<StatItem*> m_stats;
    RowList<InspectorBadge> m_keywords;
};
