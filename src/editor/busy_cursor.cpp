#include "editor/busy_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace {

// About half a megabyte: below it the work ends before a cursor change would show.
constexpr qsizetype largeText = 256 * 1024;

} // namespace

BusyCursor::BusyCursor(qsizetype size)
    : m_shown(size >= largeText) {
    if (m_shown)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

BusyCursor::~BusyCursor() {
    if (m_shown)
        QGuiApplication::restoreOverrideCursor();
}
