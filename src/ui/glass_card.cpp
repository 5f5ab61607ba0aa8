#include "ui/glass_card.h"

#include "ui/glass.h"

#include <QPainter>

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

void GlassCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = QRectF(rect()).adjusted(1, 1, -1, -1);
    paintGlass(painter, roundedPath(bounds, m_radius), palette(), m_style);
    if (m_outline.isValid() && m_outline.alpha() > 0) {
        QPen pen(m_outline);
        pen.setWidthF(m_outlineWidth);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(roundedPath(bounds, m_radius));
    }
}
