#pragma once

#include <QFont>

// The app's one type scale. Point sizes are used as logical pixels, so the
// look keeps its proportions on any screen.
enum class TextStyle {
    largeTitle,
    title,
    title2,
    title3,
    headline,
    body,
    subheadline,
    caption,
    caption2
};

QFont textFont(TextStyle style);
QFont textFont(TextStyle style, QFont::Weight weight);
// The system font at `size` logical pixels, for the few places that are
// sized outside the scale.
QFont systemFont(qreal size, QFont::Weight weight = QFont::Normal);
// The fixed-pitch system font at `size` logical pixels.
QFont monospacedFont(qreal size);
// `font` when its ten digits are of one width, so a changing count does not
// shift; else the fixed-pitch font at its size and weight.
QFont monospacedDigitFont(const QFont& font);
