#pragma once

#include <QRect>

class QWidget;

// Scrolls every scroll area that holds `widget`, the innermost first, so that
// `rect` (in the widget's coordinates; the whole widget when null) comes into
// sight with `margin` around it: a pill focused in a sideways strip inside a
// scrolling pane, a row reached with the arrow keys.
void revealInScrollAreas(QWidget* widget, const QRect& rect = QRect(), int margin = 8);
