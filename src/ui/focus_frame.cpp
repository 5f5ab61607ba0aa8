/*
 * Lays a mouse-transparent child over a target widget and draws the focus ring along its edge. The
 * constructor sizes the child to the target and raises it above the target's other children. An
 * event filter on the target keeps it sized on resize, and re-raises and repaints it on focus
 * changes. Window activation also repaints it, because the ring depends on the window being
 * active.
 */
#include "ui/focus_frame.h"

#include "ui/focus_ring.h"

#include <QEvent>
#include <QPainter>

FocusFrame::FocusFrame(QWidget* target)
    : QWidget(target)
    , m_target(target) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(target->rect());
    target->installEventFilter(this);
    raise();
}

bool FocusFrame::event(QEvent* event) {
    // The ring shows only in the active window.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
        update();
    return QWidget::event(event);
}

bool FocusFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_target) {
        switch (event->type()) {
        case QEvent::Resize:
            setGeometry(m_target->rect());
            break;
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            // Above whatever the target made since.
            raise();
            update();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FocusFrame::paintEvent(QPaintEvent*) {
    if (!showsFocusRing(m_target))
        return;
    QPainter painter(this);
    QPainterPath ring;
    // The rect is inset one pixel so the 2-pixel pen stays inside the widget.
    ring.addRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    paintFocusRing(painter, ring, palette());
}
