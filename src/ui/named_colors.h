#pragma once

#include "platform/named_color.h"

#include <QColor>
#include <QPalette>

// Resolves a named colour against a palette; the fixed hues are lighter on a dark palette.
QColor resolveColor(NamedColor color, const QPalette& palette);
// Against the application's palette.
QColor resolveColor(NamedColor color);
// The same colour at `opacity` (0-1).
QColor withOpacity(QColor color, qreal opacity);
// White at an opacity: the secondary texts and symbols of a selected row.
QColor faintWhite(qreal opacity);
bool isDarkPalette(const QPalette& palette);
