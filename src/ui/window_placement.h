#pragma once

#include <QSize>

class QWidget;

namespace windowplacement {

// Sizes `window` to `preferred`, or to what fits in the available area of the
// screen it will show on (the parent's, else the one under the pointer), and
// centres it on its parent, or on that screen, keeping it inside the area. A
// small screen at a large scale (1366 × 768 at 125 %) then still shows every
// window whole, footer and buttons included.
void fitAndCenter(QWidget* window, QSize preferred, const QWidget* parent = nullptr);

// The largest size of `preferred` that fits on the screen of `parent`.
QSize fittedSize(QSize preferred, const QWidget* parent = nullptr);

} // namespace windowplacement
