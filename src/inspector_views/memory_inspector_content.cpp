/*
 * Builds the inspector for a memory file as four stacked cards: its level, its "@" imports, its
 * headings, and its size in tokens, characters and lines. The constructor makes every widget once,
 * with the import and heading lists hidden behind empty-state texts. reader returns a function
 * that computes a Reading from the file and its text, and the Show closure it returns writes that
 * Reading onto the widgets through showReading. Each count badge shows only for a count above
 * zero.
 */
#include "inspector_views/memory_inspector_content.h"

#include "inspector/memory_analysis.h"
#include "inspector_views/assistant_row_list.h"
#include "inspector_views/heading_list.h"
#include "inspector_views/inspector_widgets.h"
#include "ui/badge.h"
#include "ui/inspector_badge.h"
#include "ui/inspector_card.h"
#include "ui/inspector_empty_state.h"
#include "ui/labels.h"
#include "ui/named_colors.h"
#include "ui/stat_item.h"
#include "ui/symbol_tile.h"
#include "ui/type_scale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

using namespace inspectorwidgets;

namespace {

// An "@" reference on a faint capsule, after a document symbol.
AssistantRowLook importLook() {
    AssistantRowLook look;
    look.symbol = QStringLiteral("doc.text");
    look.symbolColor = NamedColor::tertiary;
    look.symbolFont = textFont(TextStyle::caption2);
    look.font = monospacedFont(10);
    look.textColor = NamedColor::secondary;
    look.spacing = 6;
    look.symbolGap = 8;
    look.padding = QMargins(8, 4, 8, 4);
    look.boxColor = NamedColor::secondary;
    look.boxOpacity = 0.08;
    look.boxRadius = 6;
    return look;
}

// A heading: its "#" run in a 24-wide frame, fainter with depth, then its title.
HeadingListLook sectionLook() {
    HeadingListLook look;
    look.marksFont = monospacedFont(9);
    look.marksFont.setBold(true);
    look.marksWidth = 24;
    look.marksAlignment = Qt::AlignRight;
    look.marksColor = NamedColor::primary;
    look.marksFadeWithLevel = true;
    look.titleFont = textFont(TextStyle::caption);
    look.titleColor = NamedColor::secondary;
    look.gap = 6;
    look.indentStep = 8;
    look.spacing = 4;
    return look;
}

Badge* countBadge() {
    auto* badge = new Badge(QString(), InspectorBadge::count());
    // Starts hidden; showCount shows it once a count above zero arrives.
    badge->hide();
    return badge;
}

void showCount(Badge* badge, qsizetype count) {
    badge->setText(QString::number(count));
    // A zero count hides the badge instead of showing "0"; the text is still updated, so it is
    // current whenever the badge shows.
    setShown(badge, count > 0);
}

} // namespace

int MemoryInspectorContent::indentFor(int level) {
    // Passes the same 8-pixel step sectionLook uses as its indentStep, so this value agrees with
    // the indents the list draws.
    return HeadingList::indentFor(level, 8);
}

MemoryInspectorContent::MemoryInspectorContent(const QString& homePath, QWidget* parent)
    : InspectorContent(parent)
    , m_home(homePath) {
    QVBoxLayout* column = stack(this, 12);

    auto* level = new InspectorCard(QStringLiteral("Memory Level"), QStringLiteral("brain"),
                                    InspectorCard::Look::titled, this);
    // Green and empty until the first reading sets the level's text and colour.
    m_levelBadge =
        new InspectorBadge(QString(), NamedColor::green, InspectorBadge::BadgeSize::regular);
    level->setHeaderAccessory(m_levelBadge);
    auto* levelRow = new QHBoxLayout();
    levelRow->setSpacing(10);
    m_levelTile = new SymbolTile(QSize(32, 32), SymbolTileLook(), level);
    levelRow->addWidget(m_levelTile);
    m_levelDescription = caption(QString(), NamedColor::secondary, level);
    levelRow->addWidget(m_levelDescription, 1);
    level->contentLayout()->addLayout(levelRow);
    column->addWidget(level);

    auto* imports = new InspectorCard(QStringLiteral("Imports"), QStringLiteral("arrow.down.doc"),
                                      InspectorCard::Look::titled, this);
    m_importCount = countBadge();
    imports->setHeaderAccessory(m_importCount);
    m_noImports = new InspectorEmptyState(QStringLiteral("No imports found"), imports);
    imports->contentLayout()->addWidget(m_noImports);
    m_imports = new AssistantRowList(importLook(), imports);
    // Hidden until a reading has imports; the empty state stands in its place meanwhile.
    m_imports->hide();
    imports->contentLayout()->addWidget(m_imports);
    column->addWidget(imports);

    auto* sections =
        new InspectorCard(QStringLiteral("Sections"), QStringLiteral("list.bullet.indent"),
                          InspectorCard::Look::titled, this);
    m_sectionCount = countBadge();
    sections->setHeaderAccessory(m_sectionCount);
    m_noSections = new InspectorEmptyState(QStringLiteral("No sections found"), sections);
    sections->contentLayout()->addWidget(m_noSections);
    m_sections = new HeadingList(sectionLook(), sections);
    // Like the imports, hidden behind its empty state until a reading has headings.
    m_sections->hide();
    sections->contentLayout()->addWidget(m_sections);
    column->addWidget(sections);

    auto* size = new InspectorCard(QStringLiteral("Size"), QStringLiteral("number"),
                                   InspectorCard::Look::titled, this);
    auto* tiles = new QHBoxLayout();
    tiles->setSpacing(12);
    const QList<std::pair<QString, QString>> stats{
        {QStringLiteral("Tokens"), QStringLiteral("textformat.abc")},
        {QStringLiteral("Chars"), QStringLiteral("character")},
        {QStringLiteral("Lines"), QStringLiteral("text.alignleft")},
    };
    // The tiles are appended as Tokens, Chars, Lines, and showReading writes m_stats[0], [1] and
    // [2] in that order, so reordering this list changes which value lands in which tile.
    for (const auto& [label, icon] : stats) {
        auto* item = new StatItem(label, icon, StatItem::Look::tile, size);
        tiles->addWidget(item, 1);
        m_stats.append(item);
    }
    size->contentLayout()->addLayout(tiles);
    column->addWidget(size);
}

struct MemoryInspectorContent::Reading {
    MemoryLevelLook look;
    QStringList imports;
    QString content; // what the sections point into
    std::vector<HeadingSpan> sections;
    MemoryStats stats;
};

InspectorContent::Reader MemoryInspectorContent::reader() {
    // home is copied into the closure, so the Reader holds its own copy instead of reading m_home
    // through this.
    return [this, home = m_home](const FileItem& file, const QString& content) -> Show {
        QString path = file.path();
        // Trailing slashes are dropped but a lone "/" is kept: "/a/b//" becomes "/a/b", while "/"
        // stays "/".
        while (path.size() > 1 && path.endsWith(u'/'))
            path.chop(1);
        // content is copied into the Reading because the heading spans point into it, so the spans
        // must be read against this same text.
        Reading reading{memoryLevelLook(memoryLevel(file.name, path, home)), memoryImports(content),
                        content, memoryHeadingSpans(content), memoryStats(content)};
        // mutable lets showReading move the sections out of the captured Reading. That makes each
        // Show a one-call closure: a second call would find the sections already moved away.
        return [this, reading = std::move(reading)]() mutable { showReading(reading); };
    };
}

void MemoryInspectorContent::showReading(Reading& reading) {
    const MemoryLevelLook& look = reading.look;
    m_levelBadge->setText(look.badgeText);
    m_levelBadge->setColor(look.color);
    // Rebuilt only when the level's symbol changes. The badge's text and colour and the
    // description are set on every reading.
    if (m_levelTile->look().symbol != look.icon) {
        SymbolTileLook tile;
        tile.symbol = look.icon;
        tile.symbolSize = 15;
        tile.symbolBrush = withOpacity(resolveColor(look.color), 0.8);
        tile.fill = withOpacity(resolveColor(look.color), 0.15);
        tile.cornerRadius = 8;
        m_levelTile->setLook(tile);
    }
    setLabelText(m_levelDescription, look.description);

    const QStringList& imports = reading.imports;
    showCount(m_importCount, imports.size());
    setShown(m_noImports, imports.isEmpty());
    setShown(m_imports, !imports.isEmpty());
    m_imports->setItems(imports);

    std::vector<HeadingSpan>& sections = reading.sections;
    // The count and the visibility are read from the sections before the move below, which leaves
    // the vector moved-from.
    showCount(m_sectionCount, qsizetype(sections.size()));
    setShown(m_noSections, sections.empty());
    setShown(m_sections, !sections.empty());
    // The list receives the text together with the spans into it; the spans are moved, not copied.
    m_sections->setHeadings(reading.content, std::move(sections));

    const MemoryStats& stats = reading.stats;
    m_stats[0]->setValue(stats.tokens);
    m_stats[1]->setValue(stats.chars);
    m_stats[2]->setValue(stats.lines);
}
