#pragma once

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>

namespace testsupport {

// Turns a plain mouse wheel by `angle` (120 a notch, negative towards the
// user) over the middle of `under`, as the system delivers it: to the widget
// under the pointer, then up through its parents while each ignores it. (Qt
// passes only the system's own wheel events up, so the walk is done here.)
inline void turnWheel(QWidget* under, int angle) {
    const QPoint spot = under->mapToGlobal(under->rect().center());
    for (QWidget* target = under; target;
         target = target->isWindow() ? nullptr : target->parentWidget()) {
        const QPointF at = target->mapFromGlobal(QPointF(spot));
        QWheelEvent wheel(at, QPointF(spot), QPoint(), QPoint(0, angle), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &wheel);
        if (wheel.isAccepted())
            return;
    }
}

} // namespace testsupport
