#pragma once

#include <QPainterPath>

class QPainter;
class QPalette;
class QWidget;

// The keyboard focus mark of the painted controls: a 2-pixel accent outline
// around `shape`. Painted controls draw it themselves because no style
// primitive knows their capsule and circle shapes.
void paintFocusRing(QPainter& painter, const QPainterPath& shape, const QPalette& palette);

// Whether `widget` should show its ring now: it has focus and the window is
// active (a click-focused control in an inactive window shows none).
bool showsFocusRing(const QWidget* widget);
