/*
 * Small builders the assistant inspectors share, so every card, section row and note shares one
 * look and one font scale.
 */
#include "inspector/views/assistant_cards.h"

#include "ui/inspector_card.h"
#include "ui/labels.h"
#include "ui/type_scale.h"

#include <QLabel>
#include <QVBoxLayout>

namespace assistantcards {

InspectorCard* addCard(QVBoxLayout* column, const QString& title, const QString& symbol,
                       QWidget* parent) {
    auto* card = new InspectorCard(title, symbol, InspectorCard::Look::plain, parent);
    column->addWidget(card);
    return card;
}

void setShown(QWidget* widget, bool shown) {
    // The widget's state differs from the request only when isHidden equals shown, so repeated
    // calls with the same value do nothing.
    if (widget->isHidden() == shown)
        widget->setVisible(shown);
}

QFont monospacedCaption() {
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

QLabel* makeNote(const QString& text, QWidget* parent) {
    QLabel* label = makeLabel(text, textFont(TextStyle::caption2), NamedColor::tertiary, parent);
    // Word wrap lets the note break across lines when the card is narrow.
    label->setWordWrap(true);
    return label;
}

} // namespace assistantcards
