/*
 * Builds the inspector for memory files as four cards: memory level, imports, sections and size.
 * The level card's badge, tile and description come from memoryLevel, which is given the file
 * name, a trimmed path and the home path kept from the constructor. Import and section rows are
 * real widgets held in m_imports and m_sections. They are resynced only when m_shownImports or
 * m_shownSections reports that the newly parsed list differs, so typing that leaves the lists
 * alone touches no rows. Each refresh parses the text three times: imports, sections and
 * statistics.
 */
#include "inspector/views/memory_inspector_content.h"

#include "inspector/memory_analysis.h"
#include "inspector/views/inspector_widgets.h"
#include "ui/badge.h"
#include "ui/elided_label.h"
#include "ui/inspector_badge.h"
#include "ui/inspector_card.h"
#include "ui/inspector_empty_state.h"
#include "ui/labels.h"
#include "ui/named_colors.h"
#include "ui/stat_item.h"
#include "ui/symbol_label.h"
#include "ui/symbol_tile.h"
#include "ui/tinted_box.h"
#include "ui/type_scale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

using namespace inspectorwidgets;

namespace {

// An "@" reference on a faint capsule, after a document symbol.
class ImportRow : public TintedBox {
public:
    explicit ImportRow(QWidget* parent)
        : TintedBox(NamedColor::secondary, 0.08, 6, parent) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(8, 4, 8, 4);
        row->setSpacing(8);
        row->addWidget(new SymbolLabel(QStringLiteral("doc.text"), QString(),
                                       textFont(TextStyle::caption2), NamedColor::tertiary, this));
        m_text = fileText(monospacedFont(10), NamedColor::secondary, 1, this);
        // The reference label gets stretch 1, so it takes all the width left after the symbol.
        row->addWidget(m_text, 1);
    }
    void set(const QString& reference) { m_text->setText(reference); }

private:
    ElidedLabel* m_text;
};

// A heading: its "#" run in a 24-wide frame, fainter with depth, then its title.
class SectionRow : public QWidget {
public:
    explicit SectionRow(QWidget* parent)
        : QWidget(parent) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        m_marks = new ElidedLabel(QString(), this);
        QFont marks = monospacedFont(9);
        marks.setBold(true);
        m_marks->setFont(marks);
        // A fixed, right-aligned 24-wide frame lines up every title whatever the heading level. A
        // "#" run too long for the frame is cut by the label.
        m_marks->setFixedWidth(24);
        m_marks->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(m_marks);
        m_title = fileText(textFont(TextStyle::caption), NamedColor::secondary, 1, this);
        row->addWidget(m_title, 1);
    }

    void set(const MemorySection& section) {
        // The level sets the run length, so level 3 shows "###".
        m_marks->setText(QString(section.level, u'#'));
        // Opacity fades with depth: level 1 is 0.9, level 2 is 0.7, level 3 is 0.5, and level 4 or
        // deeper is 0.4. Any other value, zero included, also falls to 0.4.
        m_marks->setColorOpacity(section.level == 1   ? 0.9
                                 : section.level == 2 ? 0.7
                                 : section.level == 3 ? 0.5
                                                      : 0.4);
        m_title->setText(section.title);
        // Margins are reset only when the indent differs. A reused row whose level did not change
        // then asks for no new layout.
        const int indent = MemoryInspectorContent::indentFor(section.level);
        if (contentsMargins().left() != indent)
            setContentsMargins(indent, 0, 0, 0);
    }

private:
    ElidedLabel* m_marks;
    ElidedLabel* m_title;
};

// Count badges start hidden and appear only once showCount sees a positive count.
Badge* countBadge() {
    auto* badge = new Badge(QString(), InspectorBadge::count());
    badge->hide();
    return badge;
}

// The text is updated even while the badge is hidden, so the right number is already there when it
// reappears.
void showCount(Badge* badge, qsizetype count) {
    badge->setText(QString::number(count));
    setShown(badge, count > 0);
}

} // namespace

// The level is clamped to 1..10, and each level past the first adds 8. Level 1 or 0 gives 0, level
// 3 gives 16, and level 12 is clamped to 10, giving 72.
int MemoryInspectorContent::indentFor(int level) {
    return (std::clamp(level, 1, 10) - 1) * 8;
}

MemoryInspectorContent::MemoryInspectorContent(const QString& homePath, QWidget* parent)
    : InspectorContent(parent)
    , m_home(homePath) {
    QVBoxLayout* column = stack(this, 12);

    auto* level = new InspectorCard(QStringLiteral("Memory Level"), QStringLiteral("brain"),
                                    InspectorCard::Look::titled, this);
    // The badge starts empty and green. Refresh sets its text and colour from the level look.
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
    auto* importList = new QVBoxLayout();
    importList->setSpacing(6);
    imports->contentLayout()->addLayout(importList);
    // The list layout sits below the empty state. Handing it to m_imports lets each sync add,
    // reuse and remove rows inside it.
    m_imports.setLayout(importList);
    column->addWidget(imports);

    auto* sections =
        new InspectorCard(QStringLiteral("Sections"), QStringLiteral("list.bullet.indent"),
                          InspectorCard::Look::titled, this);
    m_sectionCount = countBadge();
    sections->setHeaderAccessory(m_sectionCount);
    m_noSections = new InspectorEmptyState(QStringLiteral("No sections found"), sections);
    sections->contentLayout()->addWidget(m_noSections);
    auto* sectionList = new QVBoxLayout();
    sectionList->setSpacing(4);
    sections->contentLayout()->addLayout(sectionList);
    m_sections.setLayout(sectionList);
    column->addWidget(sections);

    auto* size = new InspectorCard(QStringLiteral("Size"), QStringLiteral("number"),
                                   InspectorCard::Look::titled, this);
    auto* tiles = new QHBoxLayout();
    tiles->setSpacing(12);
    // The order matters: refresh writes m_stats[0], [1] and [2] as tokens, characters and lines.
    // Reordering here needs the same change there.
    const QList<std::pair<QString, QString>> stats{
        {QStringLiteral("Tokens"), QStringLiteral("textformat.abc")},
        {QStringLiteral("Chars"), QStringLiteral("character")},
        {QStringLiteral("Lines"), QStringLiteral("text.alignleft")},
    };
    for (const auto& [label, icon] : stats) {
        auto* item = new StatItem(label, icon, StatItem::Look::tile, size);
        tiles->addWidget(item, 1);
        m_stats.append(item);
    }
    size->contentLayout()->addLayout(tiles);
    column->addWidget(size);
}

void MemoryInspectorContent::refresh(const FileItem& file, const QString& content) {
    // Trailing slashes are trimmed, but a lone "/" is kept because of the size check. "/a/b//"
    // becomes "/a/b".
    QString path = file.path();
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    const MemoryLevelLook look = memoryLevelLook(memoryLevel(file.name, path, m_home));
    m_levelBadge->setText(look.badgeText);
    m_levelBadge->setColor(look.color);
    // The tile look is rebuilt only when the level's symbol differs from the one shown. A refresh
    // that keeps the symbol leaves the tile untouched.
    if (m_levelTile->look().symbol != look.icon) {
        SymbolTileLook tile;
        tile.symbol = look.icon;
        tile.symbolSize = 15;
        // The symbol is drawn at 0.8 opacity and the fill at 0.15, both in the level's colour.
        tile.symbolBrush = withOpacity(resolveColor(look.color), 0.8);
        tile.fill = withOpacity(resolveColor(look.color), 0.15);
        tile.cornerRadius = 8;
        m_levelTile->setLook(tile);
    }
    setLabelText(m_levelDescription, look.description);

    const QStringList imports = memoryImports(content);
    showCount(m_importCount, imports.size());
    setShown(m_noImports, imports.isEmpty());
    // Rows are resynced only when changes reports a new import list. A new row is an ImportRow, so
    // the cast in the setter holds for every row in this list.
    if (m_shownImports.changes(imports))
        m_imports.sync(
            imports, [this] { return static_cast<QWidget*>(new ImportRow(this)); },
            [](QWidget* row, const QString& reference) {
                static_cast<ImportRow*>(row)->set(reference);
            });

    const QList<MemorySection> sections = memorySections(content);
    // The count badge and the empty state are updated on every refresh, even when the rows are not
    // resynced.
    showCount(m_sectionCount, sections.size());
    setShown(m_noSections, sections.isEmpty());
    if (m_shownSections.changes(sections))
        m_sections.sync(
            sections, [this] { return static_cast<QWidget*>(new SectionRow(this)); },
            [](QWidget* row, const MemorySection& section) {
                static_cast<SectionRow*>(row)->set(section);
            });

    // Tokens, characters and lines go to the tiles in the order they were made.
    const MemoryStats stats = memoryStats(content);
    m_stats[0]->setValue(stats.tokens);
    m_stats[1]->setValue(stats.chars);
    m_stats[2]->setValue(stats.lines);
}
