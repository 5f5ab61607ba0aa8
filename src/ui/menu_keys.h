#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QContextMenuEvent;
class QKeyEvent;

// Opens a view's context menu from the keyboard: Shift+F10 at once, and the
// Menu key on the next turn of the event loop, since some platforms turn that
// key into a context-menu event of their own; then only that one opens it. The
// view hands its contextMenuEvent over and tells menuCame() each time it runs.
class MenuKeys {
public:
    using Open = std::function<void(QContextMenuEvent*)>;
    MenuKeys(QWidget* view, Open open);

    // True (and the event accepted) when `event` opens the menu.
    bool keyPressed(QKeyEvent* event);
    void menuCame() { m_pending = false; }

private:
    void open();

    QPointer<QWidget> m_view;
    Open m_open;
    bool m_pending = false;
};
