#pragma once

#include "ui/glass.h"

#include <QColor>
#include <QWidget>

// A container on a glass rounded rectangle, optionally outlined (the active
// project card's 2-pixel accent edge).
class GlassCard : public QWidget {
    Q_OBJECT
public:
    explicit GlassCard(qreal cornerRadius = 12, QWidget* parent = nullptr);

    void setOutline(const QColor& color, qreal width = 2);
    QColor outlineColor() const { return m_outline; }
    void setCornerRadius(qreal radius);
    void setGlassStyle(GlassStyle style);
    GlassStyle glassStyle() const { return m_style; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_radius;
    GlassStyle m_style = GlassStyle::regular;
    QColor m_outline;
    qreal m_outlineWidth = 2;
};
