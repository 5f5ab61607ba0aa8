#include "ui/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A window that cannot shrink (a fixed-size sheet) and is larger than the
// screen is still placed, its left and top edges on the screen.
TEST(WindowPlacementTest, AWindowLargerThanTheScreenKeepsItsCornerOnIt) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    window.setFixedSize(area.width() + 300, area.height() + 300);
    windowplacement::fitAndCenter(&window, window.size());
    EXPECT_EQ(window.size(), QSize(area.width() + 300, area.height() + 300));
    EXPECT_EQ(window.x(), area.left());
    EXPECT_GE(window.y(), area.top());
}

} // namespace
