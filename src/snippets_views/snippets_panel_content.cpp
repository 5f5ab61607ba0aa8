/*
 * Builds one assistant's snippet view from a PanelContent: a header with a close button, a search
 * field, a sideways-scrolling row of category pills, a scrolling list of snippet rows and a strip
 * of chips. Every pill, row and chip is built once in the constructor, in the content's own order,
 * and the click handlers capture their index into the content's lists. Filtering never rebuilds
 * anything: refilter() asks the content which snippet indexes match the selected category and the
 * search text, then only hides or shows rows. Clicking a row or chip runs its action on the editor
 * state, and closing only turns the view flag off.
 */
#include "snippets_views/snippets_panel_content.h"

#include "snippets_views/catalogue_chip.h"
#include "snippets_views/catalogue_pill.h"
#include "snippets_views/catalogue_row.h"
#include "ui/glass_card.h"
#include "ui/labels.h"
#include "ui/named_colors.h"
#include "ui/sideways_scroller.h"
#include "ui/symbol_button.h"
#include "ui/symbol_icon.h"
#include "ui/type_scale.h"
#include "workspace/editor_state.h"
#include "workspace/view_flags.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// The three drawing styles a content's pills, rows and chips use, picked together by one switch so
// they always match.
struct Looks {
    PillLook pill;
    RowLook row;
    ChipLook chip;
};

// Claude Code and skills have views of their own; the six other assistants
// share one set in their accent colour.
Looks looksFor(const PanelContent& content) {
    using Look = PanelContent::Look;
    // Look::assistantTemplates breaks out to the return below the switch, which also catches any
    // value no case names; it differs from assistantSections only in using template chips instead
    // of section chips.
    switch (content.look) {
    case Look::claude:
        return {PillLook::compactCategoryPill(), RowLook::snippetRow(), ChipLook::sectionChip()};
    case Look::skill:
        return {PillLook::skillCategoryPill(), RowLook::skillSnippetRow(),
                ChipLook::skillTemplateChip()};
    case Look::assistantSections:
        return {PillLook::cliCategoryPill(content.accent), RowLook::cliSnippetRow(content.accent),
                ChipLook::cliSectionChip(content.accent)};
    case Look::assistantTemplates:
        break;
    }
    return {PillLook::cliCategoryPill(content.accent), RowLook::cliSnippetRow(content.accent),
            ChipLook::cliTemplateChip(content.accent)};
}

} // namespace

// m_selectedCategory reads m_content rather than the moved-from parameter; this works because
// m_content is declared first and so is already constructed.
SnippetsPanelContent::SnippetsPanelContent(PanelContent content, EditorState* state,
                                           ViewFlags* flags, QWidget* parent)
    : QWidget(parent)
    , m_content(std::move(content))
    , m_state(state)
    , m_flags(flags)
    , m_selectedCategory(m_content.initialCategory) {
    // Header, search, pills, a hairline, the list, a hairline and the strip, top to bottom, with
    // no gaps of their own.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());

    // A plain field: no icon, no clear button, return does nothing.
    auto* searchBox = new GlassCard(8, this);
    searchBox->setGlassStyle(GlassStyle::ultraThin);
    auto* searchLayout = new QHBoxLayout(searchBox);
    searchLayout->setContentsMargins(8, 8, 8, 8);
    m_search = new QLineEdit(searchBox);
    m_search->setFrame(false);
    m_search->setFont(systemFont(12));
    m_search->setPlaceholderText(m_content.placeholder);
    m_search->setAccessibleName(tr("Search snippets"));
    m_search->setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette fieldPalette = m_search->palette();
    // A transparent base lets the glass card behind the field show through it.
    fieldPalette.setColor(QPalette::Base, Qt::transparent);
    m_search->setPalette(fieldPalette);
    searchLayout->addWidget(m_search);
    auto* searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(12, 0, 12, 10);
    searchRow->addWidget(searchBox);
    column->addLayout(searchRow);

    column->addWidget(buildPills());
    auto* topDivider = new QHBoxLayout;
    topDivider->setContentsMargins(12, 0, 12, 0);
    topDivider->addWidget(hairline(this));
    column->addLayout(topDivider);
    // Only the list has a stretch, so it alone takes the card's spare height and the other parts
    // keep their natural size.
    column->addWidget(buildList(), 1);
    auto* bottomDivider = new QHBoxLayout;
    bottomDivider->setContentsMargins(12, 0, 12, 0);
    bottomDivider->addWidget(hairline(this));
    column->addLayout(bottomDivider);
    column->addWidget(buildStrip());

    // Each keystroke refilters at once, and the filter lets eventFilter see the field's keys
    // before the field does.
    connect(m_search, &QLineEdit::textChanged, this, &SnippetsPanelContent::refilter);
    m_search->installEventFilter(this);
    // Run once here so rows outside the initial category are already hidden before the content is
    // first shown.
    refilter();
}

// The icon pixmap is rendered once, in the palette colour and device pixel ratio current at
// construction.
QWidget* SnippetsPanelContent::buildHeader() {
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(6);
    auto* icon = new QLabel(header);
    icon->setPixmap(symbolPixmap(m_content.headerSymbol, 14,
                                 resolveColor(m_content.headerColor, palette()),
                                 devicePixelRatioF()));
    row->addWidget(icon);
    row->addWidget(
        makeLabel(m_content.title, systemFont(13, QFont::DemiBold), NamedColor::primary, header));
    row->addStretch(1);
    m_close = new SymbolButton(QStringLiteral("xmark"), 10, NamedColor::secondary, header);
    m_close->setFrameSize(QSize(20, 20));
    m_close->setGlassBackground(true);
    m_close->setToolTip(QStringLiteral("Close"));
    m_close->setAccessibleName(QStringLiteral("Close"));
    // Closing only turns the flag off; the hosting panel rebuilds a fresh content when the flag
    // turns on again, so nothing here is reset by hand.
    connect(m_close, &SymbolButton::clicked, this, [this] { m_flags->setShowSnippets(false); });
    row->addWidget(m_close);
    return header;
}

// m_pills[i] stands for categories[i]; the selected flag, the clicked handler and the bound check
// in selectCategory all rely on that match.
QWidget* SnippetsPanelContent::buildPills() {
    const PillLook look = looksFor(m_content).pill;
    auto* inner = new QWidget;
    auto* row = new QHBoxLayout(inner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    for (int i = 0; i < m_content.categories.size(); ++i) {
        const PanelContent::Category& category = m_content.categories[i];
        auto* pill = new CataloguePill(category.title, category.symbol, look, inner);
        pill->setSelected(i == m_selectedCategory);
        connect(pill, &CataloguePill::clicked, this, [this, i] { selectCategory(i); });
        m_pills.append(pill);
        row->addWidget(pill);
    }
    // The trailing stretch keeps the pills packed to the left when they all fit.
    row->addStretch(1);
    auto* holder = new QWidget(this);
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(12, 0, 12, 10);
    m_pillRow = new SidewaysScroller(inner, holder);
    layout->addWidget(m_pillRow);
    return holder;
}

// A row is made for every snippet up front, and m_rows[i] stands for snippets[i]; refilter matches
// rows against the indexes filtered() returns by that position. The click handler calls insert on
// *m_state, so the state must outlive this content.
QWidget* SnippetsPanelContent::buildList() {
    const RowLook look = looksFor(m_content).row;
    m_list = new QWidget;
    auto* column = new QVBoxLayout(m_list);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(4);
    for (int i = 0; i < m_content.snippets.size(); ++i) {
        auto* row = new CatalogueRow(m_content.snippets[i].row, look, m_list);
        connect(row, &CatalogueRow::clicked, this,
                [this, i] { m_content.snippets[i].insert(*m_state); });
        m_rows.append(row);
        column->addWidget(row);
    }
    // The empty message sits in the list after the rows, so it appears where the rows would have
    // been.
    m_empty = makeLabel(QStringLiteral("No snippets found"), systemFont(11), NamedColor::tertiary,
                        m_list);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setContentsMargins(0, 12, 0, 12);
    column->addWidget(m_empty);
    // The stretch keeps the rows at the top when they are fewer than the height allows.
    column->addStretch(1);

    auto* scroller = new QScrollArea(this);
    m_listScroller = scroller;
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidget(m_list);
    // With a resizable widget the list follows the viewport's width, and with the horizontal bar
    // off long rows never scroll sideways.
    scroller->setWidgetResizable(true);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The rows take the focus one by one; the list around them is no stop.
    scroller->setFocusPolicy(Qt::NoFocus);
    // The card's glass shows through: setWidget() turned the list's fill on.
    scroller->viewport()->setAutoFillBackground(false);
    m_list->setAutoFillBackground(false);
    return scroller;
}

// Chips follow the same index match as the rows: m_chips[i] applies chips[i] to the editor state.
QWidget* SnippetsPanelContent::buildStrip() {
    const ChipLook look = looksFor(m_content).chip;
    m_strip = new QWidget(this);
    auto* column = new QVBoxLayout(m_strip);
    column->setContentsMargins(12, 8, 12, 10);
    column->setSpacing(6);
    column->addWidget(makeLabel(m_content.stripCaption, systemFont(11, QFont::Medium),
                                NamedColor::tertiary, m_strip));
    auto* inner = new QWidget;
    auto* row = new QHBoxLayout(inner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    for (int i = 0; i < m_content.chips.size(); ++i) {
        auto* chip = new CatalogueChip(m_content.chips[i].chip, look, inner);
        connect(chip, &CatalogueChip::clicked, this,
                [this, i] { m_content.chips[i].apply(*m_state); });
        m_chips.append(chip);
        row->addWidget(chip);
    }
    row->addStretch(1);
    m_chipRow = new SidewaysScroller(inner, m_strip);
    column->addWidget(m_chipRow);
    return m_strip;
}

// Reselecting the current category or passing an index outside the pills changes nothing; with
// three pills, 3 or -1 returns at once. The search text is kept across a category change.
void SnippetsPanelContent::selectCategory(int category) {
    if (category == m_selectedCategory || category < 0 || category >= m_pills.size())
        return;
    m_selectedCategory = category;
    for (int i = 0; i < m_pills.size(); ++i)
        m_pills[i]->setSelected(i == category);
    refilter();
}

QString SnippetsPanelContent::searchText() const {
    return m_search->text();
}

// Only rows and chips are switched, so the search and the pills keep working while inserting is
// off.
void SnippetsPanelContent::setInsertsEnabled(bool enabled) {
    for (CatalogueRow* row : std::as_const(m_rows))
        row->setEnabled(enabled);
    for (CatalogueChip* chip : std::as_const(m_chips))
        chip->setEnabled(enabled);
}

// Only a bare Escape is handled; with any modifier the key goes to the base class. The first
// Escape empties a search holding text, and a second one closes the panel.
void SnippetsPanelContent::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (!m_search->text().isEmpty())
        m_search->clear();
    else
        m_flags->setShowSnippets(false);
    event->accept();
}

bool SnippetsPanelContent::eventFilter(QObject* watched, QEvent* event) {
    // The rows lie past the category pills in the Tab order, so the keyboard
    // reaches a search's results in one step rather than one per pill.
    if (watched == m_search && event->type() == QEvent::KeyPress) {
        // The type was checked to be KeyPress just above, so the event is a QKeyEvent.
        const auto* key = static_cast<QKeyEvent*>(event);
        // Down alone or from the keypad counts; any other modifier leaves the key to the field.
        // When no row can take the focus the key goes on to the field.
        if (key->key() == Qt::Key_Down && !(key->modifiers() & ~Qt::KeypadModifier) &&
            focusFirstResult())
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Walks the rows in list order past the hidden ones and stops at the first one listed. If that row
// is disabled it gives up rather than trying later ones, since setInsertsEnabled switches all rows
// together.
bool SnippetsPanelContent::focusFirstResult() {
    for (CatalogueRow* row : std::as_const(m_rows)) {
        if (row->isHidden())
            continue;
        if (!row->isEnabled())
            return false;
        // Zero margins scroll only as far as needed to bring the row into sight.
        m_listScroller->ensureWidgetVisible(row, 0, 0);
        row->setFocus(Qt::TabFocusReason);
        return true;
    }
    return false;
}

// isHidden reflects refilter's choice, not whether the panel is on screen, so the names are right
// even while the panel is closed.
QStringList SnippetsPanelContent::listedNames() const {
    QStringList names;
    for (CatalogueRow* row : m_rows) {
        if (!row->isHidden())
            names.append(row->name());
    }
    return names;
}

// Each row is hidden unless its index is in the filtered list; with three rows and listed {0, 2},
// row 1 is hidden. contains is a linear search, so the work grows with rows times matches.
void SnippetsPanelContent::refilter() {
    const QList<int> listed = m_content.filtered(m_selectedCategory, m_search->text());
    for (int i = 0; i < m_rows.size(); ++i)
        m_rows[i]->setHidden(!listed.contains(i));
    // The empty message shows only when nothing matches and the content asks for it.
    m_empty->setHidden(!listed.isEmpty() || !m_content.showsEmptyMessage);
}
