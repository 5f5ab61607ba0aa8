/*
 * Factory helpers for the labels, cards and layouts the inspector views share; each one parents
 * what it makes to the widget it is given, so Qt frees it along with that widget.
 */
#include "inspector_views/inspector_widgets.h"

#include "ui/elided_label.h"
#include "ui/inspector_card.h"
#include "ui/labels.h"
#include "ui/type_scale.h"

#include <QLabel>
#include <QVBoxLayout>

namespace inspectorwidgets {

QLabel* caption(const QString& text, NamedColor color, QWidget* parent, QFont::Weight weight) {
    QLabel* label = makeLabel(text, textFont(TextStyle::caption, weight), color, parent);
    // Word wrap lets a long caption grow downward instead of widening the pane.
    label->setWordWrap(true);
    return label;
}

ElidedLabel* fileText(const QFont& font, NamedColor color, int lines, QWidget* parent) {
    auto* label = new ElidedLabel(QString(), parent);
    label->setFont(font);
    label->setColor(color);
    label->setMaximumLines(lines);
    // Only multi-line text is pinned to the top left, so it starts at its first line in a taller
    // box; one-line text keeps the label's own alignment.
    if (lines > 1) {
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    return label;
}

ElidedLabel* wrappedFileText(const QFont& font, NamedColor color, QWidget* parent) {
    return fileText(font, color, wrappedFileTextLines, parent);
}

InspectorCard* addPlainCard(QVBoxLayout* column, const QString& title, const QString& symbol,
                            QWidget* parent) {
    auto* card = new InspectorCard(title, symbol, InspectorCard::Look::plain, parent);
    column->addWidget(card);
    return card;
}

QVBoxLayout* stack(QWidget* owner, int spacing) {
    auto* column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return column;
}

void setShown(QWidget* widget, bool shown) {
    // Calls setVisible only when the widget's own hidden flag disagrees with `shown`, so repeating
    // a state does nothing; it hides as well as shows.
    if (widget->isHidden() == shown)
        widget->setVisible(shown);
}

} // namespace inspectorwidgets
