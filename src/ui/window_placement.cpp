#include "ui/window_placement.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// Room for the title bar and frame the window manager adds around a window.
constexpr int kFrameAllowance = 40;

QRect availableArea(const QWidget* parent) {
    const QScreen* screen = nullptr;
    if (parent && parent->window())
        screen = parent->window()->screen();
    if (!screen)
        screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace

namespace windowplacement {

QSize fittedSize(QSize preferred, const QWidget* parent) {
    const QRect area = availableArea(parent);
    if (area.isEmpty())
        return preferred;
    return preferred.boundedTo(
        QSize(area.width() - kFrameAllowance / 2, area.height() - kFrameAllowance));
}

void fitAndCenter(QWidget* window, QSize preferred, const QWidget* parent) {
    const QRect area = availableArea(parent);
    const QSize size = fittedSize(preferred, parent).expandedTo(window->minimumSize());
    window->resize(size);
    if (area.isEmpty())
        return;
    const QRect over =
        parent && parent->window()->isVisible() ? parent->window()->frameGeometry() : area;
    QRect placed(QPoint(), size);
    placed.moveCenter(over.center());
    // Keep the title bar on the screen, then as much of the rest as fits.
    // A window wider than the screen (a fixed-size sheet) keeps its left edge on it.
    placed.moveLeft(
        qBound(area.left(), placed.left(), qMax(area.left(), area.right() - size.width())));
    placed.moveTop(qBound(area.top() + kFrameAllowance / 2, placed.top(),
                          qMax(area.top() + kFrameAllowance / 2,
                               area.bottom() - size.height() - kFrameAllowance / 2)));
    window->move(placed.topLeft());
}

} // namespace windowplacement
