/*
 * Lays out items in wrapping rows at their size hints. arrange is a pure function that turns a
 * list of sizes into one frame per size plus their bounding size. heightForWidth, sizeHint and
 * setGeometry each pass it only the visible items' sizes from visibleItemSizes. setGeometry uses
 * the matching index list to map frames back onto m_items. Every change to the items or the
 * spacing calls invalidate, so the parent lays out again.
 */
#include "ui/flow_layout.h"

#include <QWidget>

#include <algorithm>

FlowLayout::Arrangement FlowLayout::arrange(const QList<QSize>& itemSizes, int width, int spacing) {
    Arrangement result;
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    int right = 0;
    for (const QSize& size : itemSizes) {
        const int w = size.width();
        const int h = size.height();
        // The x > 0 test keeps an item wider than the width alone on its own row instead of
        // wrapping before it; a negative width never wraps. Example with width 100, spacing 8 and
        // items 60×20, 50×30 and 30×10: the second item would end at 118, so it starts a row at y
        // 28, and the third fits beside it at x 58, giving a size of 88×58.
        if (x > 0 && width >= 0 && x + w > width) {
            y += rowHeight + spacing;
            x = 0;
            rowHeight = 0;
        }
        result.frames.append(QRect(x, y, w, h));
        right = std::max(right, x + w);
        rowHeight = std::max(rowHeight, h);
        x += w + spacing;
    }
    result.size = QSize(right, result.frames.isEmpty() ? 0 : y + rowHeight);
    return result;
}

FlowLayout::FlowLayout(QWidget* parent, int spacing)
    : QLayout(parent)
    , m_spacing(spacing) {
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout() {
    // The layout owns its items, so each one taken out is deleted.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::setSpacing(int spacing) {
    m_spacing = spacing;
    invalidate();
}

void FlowLayout::addItem(QLayoutItem* item) {
    m_items.append(item);
    invalidate();
}

QLayoutItem* FlowLayout::takeAt(int index) {
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem* item = m_items.takeAt(index);
    invalidate();
    return item;
}

// Hidden widgets take no place, as in Qt's own layouts.
QList<QSize> FlowLayout::visibleItemSizes(QList<int>* indexes) const {
    QList<QSize> sizes;
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items[i]->isEmpty())
            continue;
        sizes.append(m_items[i]->sizeHint());
        if (indexes)
            indexes->append(i);
    }
    return sizes;
}

int FlowLayout::heightForWidth(int width) const {
    const QMargins m = contentsMargins();
    const int inner = std::max(0, width - m.left() - m.right());
    return arrange(visibleItemSizes(), inner, m_spacing).size.height() + m.top() + m.bottom();
}

QSize FlowLayout::sizeHint() const {
    const QMargins m = contentsMargins();
    return arrange(visibleItemSizes(), -1, m_spacing).size.grownBy(m);
}

// The widest single item: anything narrower would have to shrink an item.
QSize FlowLayout::minimumSize() const {
    QSize size;
    for (const QSize& item : visibleItemSizes())
        size = size.expandedTo(item);
    return size.grownBy(contentsMargins());
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const QRect inner = rect.marginsRemoved(contentsMargins());
    QList<int> indexes;
    const Arrangement arrangement =
        arrange(visibleItemSizes(&indexes), std::max(0, inner.width()), m_spacing);
    for (int i = 0; i < indexes.size(); ++i)
        m_items[indexes[i]]->setGeometry(arrangement.frames[i].translated(inner.topLeft()));
}
