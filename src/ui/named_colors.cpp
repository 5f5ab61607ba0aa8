/*
 * Maps named colours to QColors. The accent and text levels come from the palette, and each fixed
 * hue is one of two literals chosen by whether the palette is dark.
 */
#include "ui/named_colors.h"

#include <QGuiApplication>

bool isDarkPalette(const QPalette& palette) {
    // Lightness runs from 0 to 255, so a window lightness of 30 counts as dark and 200 as light.
    return palette.color(QPalette::Window).lightness() < 128;
}

QColor resolveColor(NamedColor color, const QPalette& palette) {
    const bool dark = isDarkPalette(palette);
    // The first literal is used on a light palette and the second on a dark one.
    auto pick = [dark](const char* light, const char* darkVariant) {
        return QColor(QString::fromLatin1(dark ? darkVariant : light));
    };
    switch (color) {
    case NamedColor::accent:
        return palette.color(QPalette::Highlight);
    case NamedColor::primary:
        return palette.color(QPalette::WindowText);
    case NamedColor::secondary:
        // The secondary, tertiary and quaternary levels scale the text colour's own alpha: with
        // opaque text, tertiary ends at alpha 0.38.
        return withOpacity(palette.color(QPalette::WindowText), 0.62);
    case NamedColor::tertiary:
        return withOpacity(palette.color(QPalette::WindowText), 0.38);
    case NamedColor::quaternary:
        return withOpacity(palette.color(QPalette::WindowText), 0.22);
    case NamedColor::blue:
        return pick("#007aff", "#0a84ff");
    case NamedColor::green:
        return pick("#28a745", "#30d158");
    case NamedColor::orange:
        return pick("#f08a00", "#ff9f0a");
    case NamedColor::red:
        return pick("#e5342a", "#ff453a");
    case NamedColor::purple:
        return pick("#9b4dca", "#bf5af2");
    case NamedColor::gray:
        return pick("#8e8e93", "#98989d");
    case NamedColor::cyan:
        return pick("#1ca8d6", "#64d2ff");
    case NamedColor::indigo:
        return pick("#5856d6", "#5e5ce6");
    case NamedColor::teal:
        return pick("#2a9fb0", "#40c8e0");
    case NamedColor::mint:
        return pick("#00b8a9", "#63e6e2");
    case NamedColor::brown:
        return pick("#a2845e", "#ac8e68");
    case NamedColor::pink:
        return pick("#e83e6c", "#ff375f");
    case NamedColor::yellow:
        return pick("#e6b800", "#ffd60a");
    case NamedColor::white:
        // White stays the same on both palettes.
        return QColor(Qt::white);
    }
    // Reached only for a value outside the listed enumerators, which falls back to the text
    // colour.
    return palette.color(QPalette::WindowText);
}

QColor resolveColor(NamedColor color) {
    // The application palette is used, not any widget's own palette.
    return resolveColor(color, QGuiApplication::palette());
}

QColor withOpacity(QColor color, qreal opacity) {
    // The alpha is multiplied, not set, so applying 0.5 twice gives 0.25.
    color.setAlphaF(color.alphaF() * opacity);
    return color;
}

QColor faintWhite(qreal opacity) {
    return withOpacity(QColor(Qt::white), opacity);
}
