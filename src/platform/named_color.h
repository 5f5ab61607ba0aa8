#pragma once

// Colours are named as data in the model and resolved against the palette by
// the UI (resolveColor in src/ui/named_colors.h), so light and dark themes both work.
enum class NamedColor {
    accent,
    primary,
    secondary,
    tertiary,
    quaternary,
    blue,
    green,
    orange,
    red,
    purple,
    gray,
    cyan,
    indigo,
    teal,
    mint,
    brown,
    pink,
    yellow,
    white,
};
