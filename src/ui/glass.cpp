/*
 * Supplies the colours, shapes and painting routines of the translucent glass look. The fill is
 * white at an opacity chosen by the style and by whether the palette is dark, and the edge is a
 * faint white or black hairline. paintGlass fills a shape with that wash, lays an optional tint
 * over it, then strokes the edge. paintGlow renders a blurred disc offscreen and draws it centred
 * on a point.
 */
#include "ui/glass.h"

#include "ui/named_colors.h"

#include <QPainter>
#include <QtMath>

QColor glassFillColor(const QPalette& palette, GlassStyle style) {
    const bool dark = isDarkPalette(palette);
    const QColor base(255, 255, 255);
    switch (style) {
    case GlassStyle::regular:
        return withOpacity(base, dark ? 0.08 : 0.72);
    case GlassStyle::clear:
        return withOpacity(base, dark ? 0.04 : 0.40);
    case GlassStyle::ultraThin:
        return withOpacity(base, dark ? 0.06 : 0.55);
    }
    // Reached only for a value outside the three enumerators.
    return withOpacity(base, 0.5);
}

QColor glassEdgeColor(const QPalette& palette) {
    return isDarkPalette(palette) ? QColor(255, 255, 255, 28) : QColor(0, 0, 0, 22);
}

QPainterPath roundedPath(const QRectF& rect, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QPainterPath capsulePath(const QRectF& rect) {
    // The radius is half the shorter side, so the ends are half circles.
    return roundedPath(rect, qMin(rect.width(), rect.height()) / 2);
}

QPainterPath insetRoundedPath(const QRectF& bounds, qreal radius) {
    const QRectF inset = bounds.adjusted(0.5, 0.5, -0.5, -0.5);
    // Example: bounds of 100×20 with radius 12 are inset to 99×19, so the radius is capped at 9.5.
    return roundedPath(inset, qMin(radius, qMin(inset.width(), inset.height()) / 2));
}

void paintGlass(QPainter& painter, const QPainterPath& shape, const QPalette& palette,
                GlassStyle style, const QColor& tint) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.fillPath(shape, glassFillColor(palette, style));
    if (tint.isValid())
        painter.fillPath(shape, tint);
    QPen edge(glassEdgeColor(palette));
    edge.setWidthF(1.0);
    painter.strokePath(shape, edge);
    painter.restore();
}

void paintGlow(QPainter& painter, const QPointF& center, qreal diameter, const QBrush& brush,
               qreal blurRadius) {
    // The disc gets 2 × blurRadius of empty border on every side so the blur can spread without
    // being clipped. Example: diameter 40 and blurRadius 10 give an 80-pixel square with the disc
    // at offset 20.
    const int side = qCeil(diameter + 4 * blurRadius);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter imagePainter(&image);
        imagePainter.setRenderHint(QPainter::Antialiasing);
        imagePainter.setPen(Qt::NoPen);
        const qreal offset = 2 * blurRadius;
        QBrush moved = brush;
        // The brush is given in the disc's own coordinates (0,0 at its corner).
        moved.setTransform(QTransform::fromTranslate(offset, offset));
        imagePainter.setBrush(moved);
        imagePainter.drawEllipse(QRectF(offset, offset, diameter, diameter));
    }
    // Shrinking and growing again with smooth scaling is a cheap, even blur.
    const int factor = qMax(1, qRound(blurRadius / 2.5));
    const QImage small = image.scaled(qMax(1, side / factor), qMax(1, side / factor),
                                      Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage blurred =
        small.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(center.x() - side / 2.0, center.y() - side / 2.0, side, side),
                      blurred);
    painter.restore();
}
