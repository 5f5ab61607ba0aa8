/*
 * Builds the generic Markdown structure card, with three blocks each titled by a section header:
 * headers, statistics and keywords. refresh runs analyzeMarkdown once per call. It hides the
 * headers and keywords blocks when they are empty and always shows the statistics. Header rows are
 * resynced only when m_shownHeaders reports a changed header list, while the keyword chips are
 * synced on every refresh.
 */
#include "inspector/views/structure_card.h"

#include "inspector/markdown_analysis.h"
#include "ui/elided_label.h"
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
class HeaderRow : public QWidget {
public:
    explicit HeaderRow(QWidget* parent)
        : QWidget(parent) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        m_prefix = new ElidedLabel(QString(), this);
        m_prefix->setFont(monospacedFont(9));
        m_prefix->setColor(NamedColor::tertiary);
        // The prefix gets a fixed 28-wide frame, so titles line up across levels. A longer prefix
        // is cut by the label.
        m_prefix->setFixedWidth(28);
        row->addWidget(m_prefix);
        m_text = new ElidedLabel(QString(), this);
        m_text->setFont(textFont(TextStyle::caption));
        m_text->setColor(NamedColor::secondary);
        row->addWidget(m_text, 1);
    }

    void set(const MarkdownAnalysis::Header& header) {
        m_prefix->setText(header.prefix);
        m_text->setText(header.text);
        // The indent comes from the length of the "#" run. Margins change only when the indent
        // differs, which spares reused rows a relayout.
        const int indent = StructureCard::indentFor(header.prefix.size());
        if (contentsMargins().left() != indent)
            setContentsMargins(indent, 0, 0, 0);
    }

private:
    ElidedLabel* m_prefix;
    ElidedLabel* m_text;
};

// Returns the block's container and passes its column out through the pointer, so the caller can
// add content below the section header.
QWidget* block(QWidget* parent, const QString& title, int spacing, QVBoxLayout** column) {
    auto* widget = new QWidget(parent);
    *column = new QVBoxLayout(widget);
    (*column)->setContentsMargins(0, 0, 0, 0);
    (*column)->setSpacing(spacing);
    (*column)->addWidget(new InspectorSectionHeader(title, widget));
    return widget;
}

} // namespace

// The prefix length is clamped to 1..10, and each character past the first adds 6. "##" gives 6,
// "####" gives 18, an empty prefix gives 0 and a 15-character prefix gives 54.
int StructureCard::indentFor(qsizetype prefixLength) {
    return int(std::clamp<qsizetype>(prefixLength, 1, 10) - 1) * 6;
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

    // The same pointer is overwritten by each block call and always refers to the block just made.
    QVBoxLayout* column = nullptr;
    m_headersBlock = block(card, QStringLiteral("Headers"), 6, &column);
    m_headers.setLayout(column);
    content->addWidget(m_headersBlock);

    QWidget* statsBlock = block(card, QStringLiteral("Statistics"), 6, &column);
    // Item 0 is the section header that block added. Only the statistics block centres its header.
    column->itemAt(0)->setAlignment(Qt::AlignHCenter);
    auto* tiles = new QHBoxLayout();
    tiles->setSpacing(16);
    // Refresh writes m_stats[0], [1] and [2] as code blocks, links and lists, so this order must
    // match.
    const QList<std::pair<QString, QString>> stats{
        {QStringLiteral("Blocks"), QStringLiteral("chevron.left.forwardslash.chevron.right")},
        {QStringLiteral("Links"), QStringLiteral("link")},
        {QStringLiteral("Lists"), QStringLiteral("list.bullet")},
    };
    for (const auto& [label, icon] : stats) {
        auto* item = new StatItem(label, icon, StatItem::Look::tile, statsBlock);
        tiles->addWidget(item, 1);
        m_stats.append(item);
    }
    column->addLayout(tiles);
    content->addWidget(statsBlock);

    m_keywordsBlock = block(card, QStringLiteral("Claude Keywords"), 6, &column);
    auto* chips = new QWidget(m_keywordsBlock);
    // Keyword chips sit in a flow layout, so they wrap onto new lines rather than widening the
    // card.
    m_keywords.setLayout(new FlowLayout(chips, 6));
    column->addWidget(chips);
    content->addWidget(m_keywordsBlock);
}

void StructureCard::refresh(const FileItem&, const QString& content) {
    const MarkdownAnalysis analysis = analyzeMarkdown(content);
    m_headersBlock->setVisible(!analysis.headers.isEmpty());
    // Header rows are parented to the headers block, so they hide together with it.
    if (m_shownHeaders.changes(analysis.headers))
        m_headers.sync(
            analysis.headers,
            [this] { return static_cast<QWidget*>(new HeaderRow(m_headersBlock)); },
            [](QWidget* row, const MarkdownAnalysis::Header& header) {
                static_cast<HeaderRow*>(row)->set(header);
            });
    m_stats[0]->setValue(analysis.codeBlockCount);
    m_stats[1]->setValue(analysis.linkCount);
    m_stats[2]->setValue(analysis.listCount);
    m_keywordsBlock->setVisible(!analysis.keywords.isEmpty());
    // Each keyword becomes a cyan badge. Existing badges only have their text replaced.
    m_keywords.sync(
        analysis.keywords, [this] { return new InspectorBadge(QString(), NamedColor::cyan); },
        [](InspectorBadge* badge, const QString& keyword) { badge->setText(keyword); });
}
