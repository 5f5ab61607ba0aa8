// The shared pieces that bring painted controls to the keyboard: arrow keys
// within a group of buttons, scrolling to the focus, whole texts in tooltips
// and a selection that eases from one look to the next.
#include "support/motion_on.h"
#include "support/test_support.h"
#include "ui/arrow_key_group.h"
#include "ui/capsule_button.h"
#include "ui/elided_label.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QVariantAnimation>

#include <memory>

namespace {

// Reads whichever widget holds the keyboard focus now, so each check sees where the last key press
// left it.
QWidget* focused() {
    return QApplication::focusWidget();
}

// With a null widget, QTest delivers the key to the widget that has the focus, as a real key press
// would, so the group's own handling decides where it goes.
void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(static_cast<QWidget*>(nullptr), key, modifiers);
}

// Six buttons fill a grid of three rows and two columns: button i sits at row i / 2 and column i %
// 2. The group is given 2, the grid's column count.
TEST(ArrowKeyGroup, MovesAlongARowOrAGridPassingHiddenButtonsAndPressesWithReturn) {
    QWidget window;
    auto* grid = new QGridLayout(&window);
    QList<QAbstractButton*> buttons;
    for (int i = 0; i < 6; ++i) {
        auto* button = new CapsuleButton(QString::number(i));
        grid->addWidget(button, i / 2, i % 2);
        buttons.append(button);
    }
    ArrowKeyGroup keys(2);
    keys.setButtons(buttons);
    // Hidden after setButtons, so the group has to skip it when a key arrives, not when it is
    // given the list.
    buttons[3]->hide();
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, testsupport::waitLimitMs));
    // Focus starts on button 0, the top-left end, so Left has nowhere to go.
    buttons[0]->setFocus(Qt::TabFocusReason);

    key(Qt::Key_Left);
    EXPECT_EQ(focused(), buttons[0]) << "the first button is an end";
    key(Qt::Key_Right);
    EXPECT_EQ(focused(), buttons[1]);
    key(Qt::Key_Down);
    EXPECT_EQ(focused(), buttons[5]) << "the hidden one below is passed over";
    // From 5 the first Up passes the hidden 3 to reach 1, and the second finds no row above 1 and
    // stays there.
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    EXPECT_EQ(focused(), buttons[1]);
    key(Qt::Key_Left);
    EXPECT_EQ(focused(), buttons[0]);

    // Return, keypad Enter and Space should each click the focused button once, so three presses
    // give three clicks.
    QSignalSpy clicks(buttons[0], &QAbstractButton::clicked);
    key(Qt::Key_Return);
    key(Qt::Key_Enter, Qt::KeypadModifier);
    key(Qt::Key_Space);
    EXPECT_EQ(clicks.count(), 3);
}

// Twelve buttons in one row are far wider than the 150 pixel view, so the last ones start out of
// sight.
TEST(ArrowKeyGroup, AFocusedButtonIsScrolledIntoSight) {
    QScrollArea area;
    auto* strip = new QWidget;
    auto* row = new QHBoxLayout(strip);
    QList<QAbstractButton*> buttons;
    for (int i = 0; i < 12; ++i) {
        auto* button = new CapsuleButton(QStringLiteral("Button %1").arg(i));
        row->addWidget(button);
        buttons.append(button);
    }
    area.setWidget(strip);
    area.setWidgetResizable(true);
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With no focus of its own, the scroll area cannot take the focus away from the buttons.
    area.setFocusPolicy(Qt::NoFocus);
    // The area is only a little taller than the row, so it shows one row and has nothing to scroll
    // up or down.
    area.resize(150, strip->sizeHint().height() + 4);
    ArrowKeyGroup keys(0);
    keys.setButtons(buttons);
    area.show();
    area.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area, testsupport::waitLimitMs));
    buttons[0]->setFocus(Qt::TabFocusReason);
    // Eleven presses of Right walk the focus from button 0 to button 11.
    for (int i = 0; i < 11; ++i)
        key(Qt::Key_Right);
    ASSERT_EQ(focused(), buttons[11]);
    // The bar is never drawn but still holds the offset, so a value above 0 shows that the view
    // scrolled.
    EXPECT_GT(area.horizontalScrollBar()->value(), 0);
    const QRect shown = area.viewport()->rect();
    // The last button's rectangle in viewport coordinates. Only when all of it lies in the
    // viewport is it fully in sight.
    const QRect last(buttons[11]->mapTo(area.viewport(), QPoint(0, 0)), buttons[11]->size());
    EXPECT_TRUE(shown.contains(last));
    // Up and Down cross a row: they leave the focus where it is.
    key(Qt::Key_Up);
    key(Qt::Key_Down);
    EXPECT_EQ(focused(), buttons[11]);
}

TEST(ElidedLabel, ACutTextShowsWholeInItsTooltip) {
    const QString text = QStringLiteral("a-project-name-that-is-far-too-long-for-its-place");
    ElidedLabel label(text);
    label.resize(60, label.sizeHint().height());
    label.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&label, testsupport::waitLimitMs));
    EXPECT_TRUE(label.isElided());
    // Sending a tooltip help event straight to the label at (5, 5) shows its tooltip without
    // moving the mouse.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), label.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&label, &help);
    EXPECT_EQ(QToolTip::text(), text);
    QToolTip::hideText();
    // Waits until the tooltip is gone, so the check of the whole text further down cannot see this
    // one still on screen.
    ASSERT_TRUE(testsupport::waitUntil([] { return !QToolTip::isVisible(); }));

    // Whole, it has nothing to add.
    label.resize(label.sizeHint().width() + 10, label.height());
    EXPECT_FALSE(label.isElided());
    // The same help event again. Now that the text fits, no tooltip may appear.
    QApplication::sendEvent(&label, &help);
    EXPECT_FALSE(QToolTip::isVisible());

    // Two lines of a wrapped text are not a cut.
    label.setMaximumLines(2);
    EXPECT_FALSE(label.isElided());
}

TEST(CapsuleButton, FadesFromItsOldLookWhenAsked) {
    CapsuleButton button(QStringLiteral("Claude"));
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button, testsupport::waitLimitMs));
    {
        // Motion is on only inside this block. After it ends, the same call has to change the look
        // at once.
        MotionOn motion;
        // The old look is taken before the tint changes, so the fade runs from the look before the
        // call to the look after it.
        button.fadeFromCurrentLook(200);
        button.setTint(NamedColor::blue, 0.2);
        const QVariantAnimation* fade = button.lookFade();
        ASSERT_TRUE(fade);
        EXPECT_EQ(fade->duration(), 200);
        EXPECT_EQ(fade->easingCurve().type(), QEasingCurve::InOutQuad);
        // The fade is dropped once it ends, so a null lookFade marks the finish.
        ASSERT_TRUE(testsupport::waitUntil([&] { return !button.lookFade(); }));
    }
    button.fadeFromCurrentLook(200);
    EXPECT_FALSE(button.lookFade()) << "without motion the new look is there at once";
    // A button that is not shown has no old look to fade from.
    button.hide();
    MotionOn motion;
    button.fadeFromCurrentLook(200);
    EXPECT_FALSE(button.lookFade());
}

} // namespace
