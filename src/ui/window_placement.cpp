#include "ui/window_placement.h"

#include <QApplication>
#include <QCursor>
#include <QGridLayout>
#include <QMessageBox>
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

int windowplacement::titleBarWidth(const QString& title) {
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    // Room for the window's icon and its close, minimise and maximise buttons.
    const int buttons = 160;
    return QFontMetrics(font).horizontalAdvance(title) + buttons;
}

void windowplacement::keepTitleWhole(QMessageBox* box) {
    auto* grid = qobject_cast<QGridLayout*>(box->layout());
    if (!grid)
        return;
    // The box fixes its own size from its layout's least width when shown; a
    // spacer across the bottom raises that to the title's, though never past
    // the widest the box lets itself grow on this screen.
    const int screen = availableArea(box->parentWidget()).width();
    const int widest = screen <= 1024 ? screen : qMin(screen - 480, 1000);
    const QMargins margins = grid->contentsMargins();
    const int width =
        qMin(titleBarWidth(box->windowTitle()), widest) - margins.left() - margins.right();
    grid->addItem(new QSpacerItem(qMax(0, width), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}
