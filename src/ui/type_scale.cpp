/*
 * Gives each text style a pixel size and a weight, and builds fonts from the application's font at
 * that size. Every style-based font goes through styleOf, so a size changed there changes
 * everywhere. monospacedDigitFont measures the given font's digits before it falls back to the
 * system's fixed-pitch font.
 */
#include "ui/type_scale.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>

namespace {

struct TypeStyle {
    qreal size;
    QFont::Weight weight;
};

TypeStyle styleOf(TextStyle style) {
    switch (style) {
    case TextStyle::largeTitle:
        return {26, QFont::Normal};
    case TextStyle::title:
        return {22, QFont::Normal};
    case TextStyle::title2:
        return {17, QFont::Normal};
    case TextStyle::title3:
        return {15, QFont::Normal};
    case TextStyle::headline:
        return {13, QFont::Bold};
    case TextStyle::body:
        return {13, QFont::Normal};
    case TextStyle::subheadline:
        return {11, QFont::Normal};
    case TextStyle::caption:
        return {10, QFont::Normal};
    case TextStyle::caption2:
        return {9, QFont::Normal};
    }
    // Reached only for a value that is none of the enumerators, and it gives body's look.
    return {13, QFont::Normal};
}

} // namespace

QFont textFont(TextStyle style) {
    const TypeStyle look = styleOf(style);
    return textFont(style, look.weight);
}

QFont textFont(TextStyle style, QFont::Weight weight) {
    QFont font = QGuiApplication::font();
    // setPixelSize takes an int, so a fractional size is rounded to a whole pixel.
    font.setPixelSize(qRound(styleOf(style).size));
    font.setWeight(weight);
    return font;
}

QFont systemFont(qreal size, QFont::Weight weight) {
    QFont font = QGuiApplication::font();
    font.setPixelSize(qRound(size));
    font.setWeight(weight);
    return font;
}

QFont monospacedFont(qreal size) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(qRound(size));
    return font;
}

QFont monospacedDigitFont(const QFont& font) {
    const QFontMetricsF metrics(font);
    const qreal zero = metrics.horizontalAdvance(QChar(u'0'));
    bool even = true;
    // Stops at the first digit whose advance differs from the zero's; the fuzzy comparison allows
    // for rounding in fractional advances.
    for (char16_t digit = u'1'; digit <= u'9' && even; ++digit)
        even = qFuzzyCompare(metrics.horizontalAdvance(QChar(digit)), zero);
    if (even)
        return font;
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPixelSize(font.pixelSize());
    fixed.setWeight(font.weight());
    return fixed;
}
