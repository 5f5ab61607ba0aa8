#pragma once

#include <QGraphicsEffect>

// Draws a widget scaled about one corner and faded, as a whole: its layout
// keeps its full size while it grows or shrinks, so nothing inside is
// squeezed. At full size and opacity it draws the widget as it is.
class ScaleFadeEffect : public QGraphicsEffect {
    Q_OBJECT
public:
    explicit ScaleFadeEffect(Qt::Corner anchor, QObject* parent = nullptr);

    qreal scale() const { return m_scale; }
    qreal opacity() const { return m_opacity; }
    // Both at once, with one repaint.
    void setScaleAndOpacity(qreal scale, qreal opacity);

protected:
    void draw(QPainter* painter) override;

private:
    Qt::Corner m_anchor;
    qreal m_scale = 1.0;
    qreal m_opacity = 1.0;
};
