#pragma once

#include <QBrush>
#include <QColor>
#include <QPainterPath>
#include <QPalette>
#include <QRectF>

class QPainter;

// The translucent "glass" look of cards, chips and buttons: a rounded shape
// filled with a pale wash of the window colour and a hairline edge, light or
// dark with the palette.
enum class GlassStyle {
    regular,   // cards and buttons
    clear,     // a fainter wash, for secondary controls
    ultraThin, // the thinnest veil, for bars and circles behind symbols
};

QColor glassFillColor(const QPalette& palette, GlassStyle style = GlassStyle::regular);
QColor glassEdgeColor(const QPalette& palette);

// A rounded rectangle with `radius`; a capsule when the radius is half the height.
QPainterPath roundedPath(const QRectF& rect, qreal radius);
QPainterPath capsulePath(const QRectF& rect);
// The rounded shape drawn inside a widget's rect, its hairline edge inset half
// a pixel so it falls on whole pixels; the radius is capped at a capsule's.
QPainterPath insetRoundedPath(const QRectF& bounds, qreal radius);

void paintGlass(QPainter& painter, const QPainterPath& shape, const QPalette& palette,
                GlassStyle style = GlassStyle::regular, const QColor& tint = QColor());

// A soft, blurred disc: `brush` fills a circle of `diameter` that is then
// blurred by about `blurRadius`. Centred on `center`.
void paintGlow(QPainter& painter, const QPointF& center, qreal diameter, const QBrush& brush,
               qreal blurRadius);
