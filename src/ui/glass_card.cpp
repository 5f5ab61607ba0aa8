#include "ui/glass_card.h"

#include "ui/glass.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

GlassCard::GlassCard(qreal cornerRadius, QWidget* parent)
    : QWidget(parent)
    , m_radius(cornerRadius) {}

void GlassCard::setOutline(const QColor& color, qreal width) {
    m_outline = color;
    m_outlineWidth = width;
    update();
}

void GlassCard::setCornerRadius(qreal radius) {
    m_radius = radius;
    update();
}

void GlassCard::setGlassStyle(GlassStyle style) {
    if (style == m_style)
        return;
    m_style = style;
    update();
}

void GlassCard::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QRectF bounds = QRectF(rect()).adjusted(1, 1, -1, -1);
    // A card around a list of thousands of rows is far taller than the screen:
    // only the part of its shape near what is exposed is drawn. Its rounded
    // ends then lie outside the painted area, so what shows is the same, and
    // the painter never fills or strokes an outline thousands of screens tall.
    const qreal margin = m_radius + std::max<qreal>(1.0, m_outlineWidth) + 4;
    const QRectF exposed = QRectF(event->rect()).adjusted(0, -margin, 0, margin);
    bounds.setTop(std::max(bounds.top(), exposed.top()));
    bounds.setBottom(std::min(bounds.bottom(), exposed.bottom()));
    if (bounds.height() <= 0)
        return;
    paintGlass(painter, roundedPath(bounds, m_radius), palette(), m_style);
    if (m_outline.isValid() && m_outline.alpha() > 0) {
        QPen pen(m_outline);
        pen.setWidthF(m_outlineWidth);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(roundedPath(bounds, m_radius));
    }
}
