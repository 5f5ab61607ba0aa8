#include "ui/sideways_scroller.h"

#include <QApplication>
#include <QChildEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

SidewaysScroller::SidewaysScroller(QWidget* row, QWidget* parent)
    : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidget(row);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The controls take the focus, not the row around them.
    setFocusPolicy(Qt::NoFocus);
    // What lies behind shows through: setWidget() turned the row's fill on.
    viewport()->setAutoFillBackground(false);
    row->setAutoFillBackground(false);
    setFixedHeight(row->sizeHint().height());
    row->installEventFilter(this);
    for (QObject* child : row->children())
        watch(child);
}

QList<QWidget*> SidewaysScroller::focusableControls() const {
    QList<QWidget*> controls;
    if (!widget())
        return controls;
    for (QWidget* child : widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if ((child->focusPolicy() & Qt::TabFocus) && !child->isHidden() && child->isEnabled())
            controls.append(child);
    }
    std::stable_sort(controls.begin(), controls.end(),
                     [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
    return controls;
}

void SidewaysScroller::watch(QObject* child) {
    if (child->isWidgetType())
        child->installEventFilter(this);
}

bool SidewaysScroller::moveFocus(QWidget* from, int step) {
    const QList<QWidget*> controls = focusableControls();
    const qsizetype at = controls.indexOf(from);
    if (at < 0)
        return false;
    const qsizetype to = at + step;
    // At either end the focus stays where it is: the row does not wrap.
    if (to >= 0 && to < controls.size())
        controls[to]->setFocus(Qt::TabFocusReason);
    return true;
}

void SidewaysScroller::wheelEvent(QWheelEvent* event) {
    QScrollBar* bar = horizontalScrollBar();
    if (bar->maximum() <= bar->minimum()) {
        // Everything shows: the wheel belongs to whatever scrolls around the row.
        event->ignore();
        return;
    }
    // The horizontal bar reads a vertical turn as a sideways one (down moves
    // the row to the left, showing what lies to the right); a turn that is
    // mostly sideways already goes there.
    QCoreApplication::sendEvent(bar, event);
}

bool SidewaysScroller::eventFilter(QObject* watched, QEvent* event) {
    if (watched == widget()) {
        if (event->type() == QEvent::ChildAdded)
            watch(static_cast<QChildEvent*>(event)->child());
        return QScrollArea::eventFilter(watched, event);
    }
    auto* control = qobject_cast<QWidget*>(watched);
    if (!control || control->parentWidget() != widget())
        return QScrollArea::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (plain && (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right)) {
            // By place on screen, so Right goes right in either writing direction.
            if (moveFocus(control, key->key() == Qt::Key_Right ? 1 : -1))
                return true;
        }
    } else if (event->type() == QEvent::FocusIn) {
        ensureWidgetVisible(control, 8, 0);
    }
    return QScrollArea::eventFilter(watched, event);
}
