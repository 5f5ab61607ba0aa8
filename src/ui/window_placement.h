#pragma once

#include <QSize>
#include <QString>

class QMessageBox;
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

// The width a window needs so that a window manager's title bar, with its
// buttons beside the title, shows `title` whole.
int titleBarWidth(const QString& title);

// Keeps a message box at least as wide as its title bar needs: left to
// itself it sizes to its texts, and a short question under a long title
// would have its title cut.
void keepTitleWhole(QMessageBox* box);

} // namespace windowplacement
