/*
 * Free helpers that assemble the common card pieces of the assistant inspectors. Each creates its
 * widgets under the given parent, appends them where a layout or card is given and returns the
 * piece the caller keeps updating.
 */
#include "inspector_views/assistant_cards.h"

#include "inspector_views/assistant_badge_row.h"
#include "inspector_views/assistant_statistics.h"
#include "ui/inspector_card.h"
#include "ui/labels.h"
#include "ui/type_scale.h"

#include <QLabel>
#include <QVBoxLayout>

namespace assistantcards {

// Cards sit 16 apart with no outer margin.
QVBoxLayout* cardColumn(QWidget* owner) {
    auto* column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    return column;
}

InspectorCard* addCard(QVBoxLayout* column, const QString& title, const QString& symbol,
                       QWidget* parent) {
    auto* card = new InspectorCard(title, symbol, InspectorCard::Look::plain, parent);
    column->addWidget(card);
    return card;
}

AssistantBadgeRow* addBadgeCard(QVBoxLayout* column, const QString& title, const QString& symbol,
                                QWidget* parent) {
    // The badge row goes straight into the card's content layout.
    InspectorCard* card = addCard(column, title, symbol, parent);
    auto* row = new AssistantBadgeRow(card);
    card->contentLayout()->addWidget(row);
    return row;
}

AssistantStatistics* addStatisticsCard(QVBoxLayout* column, const QString& figure,
                                       const QString& figureSymbol, QWidget* parent) {
    // The card is titled "Statistics" with a bar-chart symbol and has "Lines" as its first figure.
    // Only the second figure varies.
    InspectorCard* card =
        addCard(column, QStringLiteral("Statistics"), QStringLiteral("chart.bar.fill"), parent);
    auto* statistics = new AssistantStatistics(
        QStringLiteral("Lines"), QStringLiteral("line.3.horizontal"), figure, figureSymbol, card);
    card->contentLayout()->addWidget(statistics);
    return statistics;
}

AssistantRowList* addSectionList(InspectorCard* card) {
    auto* list = new AssistantRowList(sectionRowLook(), card);
    list->setEmptyText(QStringLiteral("No sections found"));
    card->contentLayout()->addWidget(list);
    return list;
}

QWidget* addDivider(QVBoxLayout* rows, QWidget* parent) {
    auto* divider = new QWidget(parent);
    auto* layout = new QVBoxLayout(divider);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->addWidget(hairline(divider));
    rows->addWidget(divider);
    return divider;
}

TitledList makeTitledList(const QString& title, const AssistantRowLook& look, QWidget* parent) {
    auto* block = new QWidget(parent);
    auto* layout = new QVBoxLayout(block);
    // A top padding of 4 sets the title off the rows above, and the title and list sit 4 apart.
    layout->setContentsMargins(0, 4, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(
        makeLabel(title, textFont(TextStyle::caption, QFont::Bold), NamedColor::tertiary, block));
    auto* list = new AssistantRowList(look, block);
    layout->addWidget(list);
    // The block is not added anywhere. The caller places it and hides it as a whole.
    return {block, list};
}

void setShown(QWidget* widget, bool shown) {
    // When isHidden equals the wanted state, the state differs. Passing shown true for a hidden
    // widget calls setVisible(true), while passing it for a visible one does nothing. isHidden
    // reflects only this widget's own flag, not its ancestors'.
    if (widget->isHidden() == shown)
        widget->setVisible(shown);
}

QFont monospacedCaption() {
    // Takes the caption style's pixel size so monospaced text matches the captions around it.
    return monospacedFont(textFont(TextStyle::caption).pixelSize());
}

AssistantRowLook sectionRowLook(const QString& symbol) {
    AssistantRowLook look;
    look.symbol = symbol;
    look.symbolColor = NamedColor::tertiary;
    look.symbolFont = textFont(TextStyle::caption2);
    look.font = textFont(TextStyle::caption);
    look.textColor = NamedColor::secondary;
    return look;
}

AssistantRowLook fileRowLook(const QString& symbol, NamedColor symbolColor) {
    AssistantRowLook look;
    look.symbol = symbol;
    look.symbolColor = symbolColor;
    look.symbolFont = textFont(TextStyle::caption2);
    look.font = monospacedCaption();
    look.textColor = NamedColor::secondary;
    return look;
}

QLabel* makeNote(const QString& text, QWidget* parent) {
    // Word wrap lets a long note run onto more lines inside a narrow card.
    QLabel* label = makeLabel(text, textFont(TextStyle::caption2), NamedColor::tertiary, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace assistantcards
