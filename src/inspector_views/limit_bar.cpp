/*
 * Paints a 4-pixel-high bar. set clamps and stores a fraction and a colour, and paintEvent draws a
 * grey track across the full width, then a rounded fill over the leading fraction.
 */
#include "inspector_views/limit_bar.h"

#include "ui/glass.h"
#include "ui/named_colors.h"

#include <QPainter>

#include <algorithm>

namespace {
constexpr int barHeight = 4;
} // namespace

LimitBar::LimitBar(QWidget* parent)
    : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void LimitBar::set(double fraction, NamedColor color) {
    // Clamping before the comparison means 1.3 and 1.0 count as equal, so a repeat of either skips
    // the repaint.
    fraction = std::clamp(fraction, 0.0, 1.0);
    if (fraction == m_fraction && color == m_color)
        return;
    m_fraction = fraction;
    m_color = color;
    update();
}

QSize LimitBar::sizeHint() const {
    return {100, barHeight};
}

QSize LimitBar::minimumSizeHint() const {
    return {0, barHeight};
}

void LimitBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track(0, 0, width(), barHeight);
    painter.fillPath(roundedPath(track, 2),
                     withOpacity(resolveColor(NamedColor::gray, palette()), 0.2));
    if (m_fraction <= 0)
        return;
    const QRectF fill(0, 0, width() * m_fraction, barHeight);
    // The radius is at most half the fill's width: at width 200 and fraction 0.01 the fill is 2
    // wide with radius 1.
    painter.fillPath(roundedPath(fill, std::min(2.0, fill.width() / 2)),
                     resolveColor(m_color, palette()));
}
