/*
 * Shows a field's validity as one colored symbol. setState keeps the verdict, and the pixmap is
 * rebuilt only when the symbol or color it maps to changes, or when the palette changes and the
 * named color must be resolved again.
 */
#include "editor/validation_indicator.h"

#include "ui/named_colors.h"
#include "ui/symbol_icon.h"
#include "ui/type_scale.h"

#include <QEvent>

ValidationIndicator::Look ValidationIndicator::lookFor(const ValidationState& state) {
    if (!state.isValid)
        return {QStringLiteral("xmark.circle.fill"), NamedColor::red};
    if (!state.warnings.isEmpty())
        return {QStringLiteral("exclamationmark.triangle.fill"), NamedColor::orange};
    return {QStringLiteral("checkmark.circle.fill"), NamedColor::green};
}

ValidationIndicator::ValidationIndicator(QWidget* parent)
    : QLabel(parent) {
    render();
}

void ValidationIndicator::setState(const ValidationState& state) {
    if (state == m_state)
        return;
    // Taken before the store, so a verdict that changes only the messages (say one more error)
    // keeps the same look and skips the repaint.
    const Look before = look();
    m_state = state;
    if (look() != before)
        render();
}

void ValidationIndicator::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        render();
}

void ValidationIndicator::render() {
    const Look l = look();
    const int size = textFont(TextStyle::caption).pixelSize() + 2;
    setPixmap(symbolPixmap(l.symbol, size, resolveColor(l.color, palette()), devicePixelRatioF()));
    setFixedSize(size, size);
    setAccessibleName(l.symbol);
}
