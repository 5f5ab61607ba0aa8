/*
 * Gives a set of buttons arrow-key focus movement and Return-to-click by filtering their events.
 * setButtons installs this object as the filter on each button, keeping them in reading order, and
 * the filter turns an arrow into an index step through that list. Members are held by QPointer, so
 * a deleted button becomes null and is skipped.
 */
#include "ui/arrow_key_group.h"

#include "ui/scroll_reveal.h"

#include <QAbstractButton>
#include <QKeyEvent>

ArrowKeyGroup::ArrowKeyGroup(int columns, QObject* parent)
    : QObject(parent)
    , m_columns(columns) {}

// Buttons dropped from the group lose the filter, so their keys are no longer taken.
void ArrowKeyGroup::setButtons(const QList<QAbstractButton*>& buttons) {
    for (const QPointer<QAbstractButton>& button : std::as_const(m_buttons)) {
        if (button)
            button->removeEventFilter(this);
    }
    m_buttons.clear();
    for (QAbstractButton* button : buttons) {
        button->installEventFilter(this);
        m_buttons.append(button);
    }
}

// With three columns, Up from index 4 steps by -3 to index 1, and if that one is hidden to -2,
// where the loop ends: there is no wrapping.
void ArrowKeyGroup::move(qsizetype from, int step) {
    for (qsizetype i = from + step; i >= 0 && i < m_buttons.size(); i += step) {
        QAbstractButton* button = m_buttons[i];
        if (button && button->isVisible() && button->isEnabled() &&
            (button->focusPolicy() & Qt::TabFocus)) {
            button->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

bool ArrowKeyGroup::eventFilter(QObject* watched, QEvent* event) {
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (!button)
        return false;
    if (event->type() == QEvent::FocusIn) {
        revealInScrollAreas(button);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Any modifier other than the keypad lets the key through untouched.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    const qsizetype index = m_buttons.indexOf(button);
    const bool alongRows = m_columns != 1;
    const bool alongColumns = m_columns >= 1;
    const int rowStep = m_columns > 1 ? m_columns : 1;
    switch (key->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (alongRows)
            move(index, key->key() == Qt::Key_Left ? -1 : 1);
        // Arrows are consumed even when there is nowhere to move, so the button never gets them.
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (alongColumns)
            move(index, key->key() == Qt::Key_Up ? -rowStep : rowStep);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Auto-repeat is ignored, so holding Return clicks only once.
        if (!key->isAutoRepeat())
            button->click();
        return true;
    default:
        return false;
    }
}
