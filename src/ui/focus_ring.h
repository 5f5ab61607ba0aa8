#pragma once

#include <QPainterPath>

class QPainter;
class QPalette;
class QWidget;

// The keyboard focus mark of the painted controls: a 2-pixel accent outline
// around `shape`. Painted controls draw it themselves because no style
// primitive knows their capsule and circle shapes.
void paintFocusRing(QPainter& painter, const QPainterPath& shape, const QPalette& palette);

// The same mark on a control filled with a strong colour (a selected card or
// pill), where an accent outline alone would vanish: `inner`, the shape about
// two pixels inside `shape`, gets a white line as well.
void paintFocusRing(QPainter& painter, const QPainterPath& shape, const QPainterPath& inner,
                    const QPalette& palette);

// Whether `widget` should show its ring now: it has focus and the window is
// active (a click-focused control in an inactive window shows none).
bool showsFocusRing(const QWidget* widget);
