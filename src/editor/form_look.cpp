/*
 * Maps the three Glass kinds to colours and paints a rounded glass shape. Regular and clear use
 * the shared glass styles; tinted uses the tint at 20 % for the fill and 35 % for the outline,
 * painted over the regular style.
 */
#include "editor/form_look.h"

#include "ui/glass.h"
#include "ui/named_colors.h"

#include <QLabel>
#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace formlook {

QColor glassFill(Glass glass, const QPalette& palette, NamedColor tint) {
    switch (glass) {
    case Glass::regular:
        return glassFillColor(palette, GlassStyle::regular);
    case Glass::clear:
        return glassFillColor(palette, GlassStyle::clear);
    case Glass::tinted:
        return withOpacity(resolveColor(tint, palette), 0.2);
    }
    // Reached only for a value outside the three enumerators; it falls back to the one-argument
    // glassFillColor.
    return glassFillColor(palette);
}

QColor glassBorder(Glass glass, const QPalette& palette, NamedColor tint) {
    if (glass == Glass::tinted)
        return withOpacity(resolveColor(tint, palette), 0.35);
    return glassEdgeColor(palette);
}

void paintGlass(QPainter& painter, const QRectF& rect, qreal radius, Glass glass,
                const QPalette& palette, NamedColor tint) {
    // The half-pixel inset keeps a 1 px outline on whole pixels inside rect.
    const QRectF r = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    // The radius is capped at half the shorter side: a 100 × 20 rect with radius 12 becomes 99 ×
    // 19, capped at 9.5.
    const QPainterPath shape =
        roundedPath(r, std::min(radius, std::min(r.width(), r.height()) / 2));
    if (glass == Glass::tinted)
        ::paintGlass(painter, shape, palette, GlassStyle::regular,
                     withOpacity(resolveColor(tint, palette), 0.2));
    else
        ::paintGlass(painter, shape, palette,
                     glass == Glass::regular ? GlassStyle::regular : GlassStyle::clear);
}

} // namespace formlook
