/*
 * Fills the widget with a named colour at a fixed opacity and corner radius. The colour is
 * resolved against the palette at each paint. setFill repaints only when the colour or the opacity
 * changes.
 */
#include "ui/tinted_box.h"

#include "ui/glass.h"
#include "ui/named_colors.h"

#include <QPainter>

TintedBox::TintedBox(NamedColor fill, qreal opacity, qreal cornerRadius, QWidget* parent)
    : QWidget(parent)
    , m_fill(fill)
    , m_opacity(opacity)
    , m_radius(cornerRadius) {}

void TintedBox::setFill(NamedColor fill, qreal opacity) {
    if (fill == m_fill && opacity == m_opacity)
        return;
    m_fill = fill;
    m_opacity = opacity;
    update();
}

void TintedBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(roundedPath(QRectF(rect()), m_radius),
                     withOpacity(resolveColor(m_fill, palette()), m_opacity));
}
