/*
 * Paints the accent focus outline, optionally with a white inner line, and decides whether a
 * widget shows it now. Both painters save and restore the painter, so the caller's pen, brush and
 * hints are left as they were.
 */
#include "ui/focus_ring.h"

#include "ui/named_colors.h"

#include <QPainter>
#include <QWidget>

void paintFocusRing(QPainter& painter, const QPainterPath& shape, const QPalette& palette) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(resolveColor(NamedColor::accent, palette));
    pen.setWidthF(2);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
    painter.restore();
}

void paintFocusRing(QPainter& painter, const QPainterPath& shape, const QPainterPath& inner,
                    const QPalette& palette) {
    // The accent outline is drawn first, then the white line on the inner path over it.
    paintFocusRing(painter, shape, palette);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(Qt::white));
    pen.setWidthF(1.5);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(inner);
    painter.restore();
}

bool showsFocusRing(const QWidget* widget) {
    return widget->hasFocus() && widget->isActiveWindow();
}
