/*
 * Turns Shift+F10 and the Menu key into a keyboard context-menu event at the cursor, handed to the
 * view's callback.
 */
#include "ui/menu_keys.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QTimer>

#include <utility>

MenuKeys::MenuKeys(QWidget* view, Open open)
    : m_view(view)
    , m_open(std::move(open)) {}

bool MenuKeys::keyPressed(QKeyEvent* event) {
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        open();
    } else if (event->key() == Qt::Key_Menu) {
        m_pending = true;
        // The timer runs on the view, so it is dropped with the view; std::exchange clears the
        // flag, so one press opens at most once.
        QTimer::singleShot(0, m_view, [this] {
            if (std::exchange(m_pending, false))
                open();
        });
    } else {
        return false;
    }
    event->accept();
    return true;
}

void MenuKeys::open() {
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(), QCursor::pos());
    m_open(&menu);
}
