/*
 * Walks a widget's ancestors up to its window and asks each scroll area whose content holds the
 * widget to bring a rectangle into view.
 */
#include "ui/scroll_reveal.h"

#include <QScrollArea>

void revealInScrollAreas(QWidget* widget, const QRect& rect, int margin) {
    if (!widget || widget->isWindow())
        return;
    const QRect target = rect.isNull() ? widget->rect() : rect;
    for (QWidget* ancestor = widget->parentWidget(); ancestor;
         ancestor = ancestor->isWindow() ? nullptr : ancestor->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(ancestor);
        // Ancestors that are not scroll areas are skipped, as is an area whose content widget does
        // not contain the widget, such as one reached through its scroll bars.
        if (!area || !area->widget() || !area->widget()->isAncestorOf(widget))
            continue;
        const QPoint center = widget->mapTo(area->widget(), target.center());
        // The margins are half the size plus margin: a 40 by 20 rectangle with margin 8 gives
        // margins of 28 and 18 around its centre.
        area->ensureVisible(center.x(), center.y(), target.width() / 2 + margin,
                            target.height() / 2 + margin);
    }
}
