/*
 * Builds the "Structure" card with three blocks: a heading list, three stat tiles and a wrapping
 * row of keyword badges. Each block sits under its own section header. reader() runs
 * analyzeMarkdown on the text and returns a Show closure that owns the result. showReading hides
 * the heading and keyword blocks when their lists are empty. It rebuilds the heading list only
 * when m_shownHeaders reports a change, and reuses keyword badges through RowList::sync. The
 * constructor fills m_stats in the order Blocks, Links, Lists, and showReading relies on that
 * order by index.
 */
#include "inspector_views/structure_card.h"

#include "inspector/markdown_analysis.h"
#include "inspector_views/heading_list.h"
#include "ui/flow_layout.h"
#include "ui/inspector_badge.h"
#include "ui/inspector_card.h"
#include "ui/inspector_section_header.h"
#include "ui/stat_item.h"
#include "ui/type_scale.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A heading: its "#" run cut to a 28-wide frame, then its title on one line.
HeadingListLook headerLook() {
    HeadingListLook look;
    look.marksFont = monospacedFont(9);
    look.marksWidth = 28;
    look.marksAlignment = Qt::AlignLeft;
    look.marksColor = NamedColor::tertiary;
    look.titleFont = textFont(TextStyle::caption);
    look.titleColor = NamedColor::secondary;
    look.gap = 6;
    // The step of 6 matches the one StructureCard::indentFor passes to HeadingList::indentFor.
    look.indentStep = 6;
    look.spacing = 6;
    return look;
}

// Returns the container and hands back its zero-margin column through `column`. The header is
// always item 0 of that column, so callers add their content below it.
QWidget* block(QWidget* parent, const QString& title, int spacing, QVBoxLayout** column) {
    auto* widget = new QWidget(parent);
    *column = new QVBoxLayout(widget);
    (*column)->setContentsMargins(0, 0, 0, 0);
    (*column)->setSpacing(spacing);
    (*column)->addWidget(new InspectorSectionHeader(title, widget));
    return widget;
}

} // namespace

int StructureCard::indentFor(qsizetype prefixLength) {
    // The level is clamped to 1..10. A prefix of length 0 indents like level 1, and one of 15
    // indents like level 10.
    return HeadingList::indentFor(int(std::clamp<qsizetype>(prefixLength, 1, 10)), 6);
}

StructureCard::StructureCard(QWidget* parent)
    : InspectorContent(parent) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card =
        new InspectorCard(QStringLiteral("Structure"), QStringLiteral("list.bullet.indent"),
                          InspectorCard::Look::titled, this);
    outer->addWidget(card);
    QVBoxLayout* content = card->contentLayout();
    content->setSpacing(12);

    QVBoxLayout* column = nullptr;
    m_headersBlock = block(card, QStringLiteral("Headers"), 6, &column);
    m_headers = new HeadingList(headerLook(), m_headersBlock);
    column->addWidget(m_headers);
    content->addWidget(m_headersBlock);

    QWidget* statsBlock = block(card, QStringLiteral("Statistics"), 6, &column);
    // Item 0 is the header that block() inserted, so this centres only the "Statistics" title.
    column->itemAt(0)->setAlignment(Qt::AlignHCenter);
    auto* tiles = new QHBoxLayout();
    tiles->setSpacing(16);
    const QList<std::pair<QString, QString>> stats{
        {QStringLiteral("Blocks"), QStringLiteral("chevron.left.forwardslash.chevron.right")},
        {QStringLiteral("Links"), QStringLiteral("link")},
        {QStringLiteral("Lists"), QStringLiteral("list.bullet")},
    };
    for (const auto& [label, icon] : stats) {
        auto* item = new StatItem(label, icon, StatItem::Look::tile, statsBlock);
        // Each tile gets stretch 1, so the three tiles share the row's width equally.
        tiles->addWidget(item, 1);
        m_stats.append(item);
    }
    column->addLayout(tiles);
    content->addWidget(statsBlock);

    m_keywordsBlock = block(card, QStringLiteral("Claude Keywords"), 6, &column);
    auto* chips = new QWidget(m_keywordsBlock);
    // The RowList places its badges in this FlowLayout, so the keywords wrap onto new lines in a
    // narrow pane.
    m_keywords.setLayout(new FlowLayout(chips, 6));
    column->addWidget(chips);
    content->addWidget(m_keywordsBlock);
}

struct StructureCard::Reading {
    MarkdownAnalysis analysis;
};

InspectorContent::Reader StructureCard::reader() {
    return [this](const FileItem&, const QString& content) -> Show {
        return [this, reading = Reading{analyzeMarkdown(content)}] { showReading(reading); };
    };
}

void StructureCard::showReading(const Reading& reading) {
    const MarkdownAnalysis& analysis = reading.analysis;
    m_headersBlock->setVisible(!analysis.headers.isEmpty());
    // Skips rebuilding the painted rows when the headers match the ones shown last.
    if (m_shownHeaders.changes(analysis.headers)) {
        QList<HeadingEntry> headings;
        headings.reserve(analysis.headers.size());
        for (const MarkdownAnalysis::Header& header : analysis.headers)
            headings.append({int(std::min<qsizetype>(header.prefix.size(), INT_MAX)), header.text});
        m_headers->setHeadings(headings);
    }
    // Indexes 0, 1 and 2 follow the Blocks, Links, Lists order built in the constructor.
    m_stats[0]->setValue(analysis.codeBlockCount);
    m_stats[1]->setValue(analysis.linkCount);
    m_stats[2]->setValue(analysis.listCount);
    m_keywordsBlock->setVisible(!analysis.keywords.isEmpty());
    // sync makes a cyan badge for each keyword it lacks and sets the text of every badge it keeps.
    m_keywords.sync(
        analysis.keywords, [this] { return new InspectorBadge(QString(), NamedColor::cyan); },
        [](InspectorBadge* badge, const QString& keyword) { badge->setText(keyword); });
}
