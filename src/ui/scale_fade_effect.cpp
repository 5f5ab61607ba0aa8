/*
 * Paints the source widget's pixmap scaled about a chosen corner and faded as one image.
 * setScaleAndOpacity stores both values and asks for one repaint.
 */
#include "ui/scale_fade_effect.h"

#include <QPainter>

ScaleFadeEffect::ScaleFadeEffect(Qt::Corner anchor, QObject* parent)
    : QGraphicsEffect(parent)
    , m_anchor(anchor) {}

void ScaleFadeEffect::setScaleAndOpacity(qreal scale, qreal opacity) {
    // Scale is never near zero here, but opacity can be, hence the +1 on the opacity comparison
    // only.
    if (qFuzzyCompare(scale, m_scale) && qFuzzyCompare(opacity + 1, m_opacity + 1))
        return;
    m_scale = scale;
    m_opacity = opacity;
    update();
}

void ScaleFadeEffect::draw(QPainter* painter) {
    // Fully transparent draws nothing at all.
    if (m_opacity <= 0)
        return;
    // At scale 1 and opacity 1 the source draws directly, with no offscreen pixmap.
    if (qFuzzyCompare(m_scale, 1.0) && qFuzzyCompare(m_opacity, 1.0)) {
        drawSource(painter);
        return;
    }
    QPoint offset;
    const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset);
    if (pixmap.isNull())
        return;
    const QRectF bounds(offset, pixmap.deviceIndependentSize());
    QPointF anchor;
    switch (m_anchor) {
    case Qt::TopLeftCorner:
        anchor = bounds.topLeft();
        break;
    case Qt::TopRightCorner:
        anchor = bounds.topRight();
        break;
    case Qt::BottomLeftCorner:
        anchor = bounds.bottomLeft();
        break;
    case Qt::BottomRightCorner:
        anchor = bounds.bottomRight();
        break;
    }
    painter->save();
    // Multiplying keeps any opacity the painter already carries.
    painter->setOpacity(painter->opacity() * m_opacity);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // Translate, scale, translate back scales about the anchor: at scale 0.5 about the top-left of
    // a 100 by 100 box, its far corner lands 50 pixels in.
    painter->translate(anchor);
    painter->scale(m_scale, m_scale);
    painter->translate(-anchor);
    painter->drawPixmap(offset, pixmap);
    painter->restore();
}
