/*
 * Supplies the shared machinery of a painted list: row geometry from rowHeight and rowSpacing, a
 * cap at the tallest widget with a last "+N more" row, tooltips for cut rows, and a screen-reader
 * interface. Subclasses supply the row data and painting through the virtual hooks. When their
 * rows change, they call before, change the data, then call rowsChanged, whose finishChange picks
 * between a full relayout and repainting single rows. m_generation rises whenever the shown row
 * count or the look changes.
 */
#include "inspector_views/painted_list.h"

#include "inspector_views/painted_list_accessible.h"
#include "ui/named_colors.h"
#include "ui/shown_text.h"
#include "ui/type_scale.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace {

QAccessibleInterface* paintedListAccessible(const QString&, QObject* object) {
    if (auto* list = qobject_cast<PaintedList*>(object))
        return new PaintedListAccessible(list);
    return nullptr;
}

} // namespace

PaintedList::PaintedList(QWidget* parent)
    : QWidget(parent) {
    // A function-local static installs the accessibility factory once per process, on the first
    // list built; the factory answers only for PaintedList objects.
    static const bool installed = [] {
        QAccessible::installFactory(paintedListAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    // The width is whatever the layout gives, and the height is fixed to sizeHint.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

QString PaintedList::rowDescription(int) const {
    return {};
}

int PaintedList::stride() const {
    return rowHeight() + rowSpacing();
}

// How many rows fit in the tallest widget there can be.
int PaintedList::capacity() const {
    const int step = std::max(1, stride());
    // n rows take n*stride - rowSpacing + descenderRoom, so n fits while it is at most
    // (QWIDGETSIZE_MAX - room + spacing) / stride. Rows 20 high and 4 apart with no room give
    // 16777219 / 24 = 699050. The max(1, …) guards against a zero stride and always keeps at least
    // one row.
    return std::max(1, (QWIDGETSIZE_MAX - descenderRoom() + rowSpacing()) / step);
}

int PaintedList::inkBelowRow() const {
    return 0;
}

int PaintedList::inkBelow(const QFont& font, int height) {
    const QFontMetrics metrics(font);
    // The letters that reach lowest, and a pixel of their antialiased edge.
    const int lowest = metrics.boundingRect(QStringLiteral("_gjpqy,")).bottom() + 2;
    const int baseline = (height - metrics.height()) / 2 + metrics.ascent();
    // Example: height 16, a font 16 high with ascent 12, and letters reaching 4 below the baseline
    // give lowest 6 and baseline 12, so the ink reaches 12 + 6 - 16 = 2 past the line. Text that
    // stays inside gives 0.
    return std::max(0, baseline + lowest - height);
}

int PaintedList::descenderRoom() const {
    // An empty list keeps no room, so it can be 0 high.
    return rowCount() > 0 ? inkBelowRow() : 0;
}

bool PaintedList::isCapped() const {
    return rowCount() > capacity();
}

int PaintedList::shownRowCount() const {
    return std::min(rowCount(), capacity());
}

QString PaintedList::shownRowText(int row) const {
    if (row < 0 || row >= shownRowCount())
        return {};
    if (isCapped() && row == shownRowCount() - 1)
        return QStringLiteral("+%1 more").arg(rowCount() - row);
    return rowText(row);
}

QString PaintedList::shownRowDescription(int row) const {
    if (row < 0 || row >= shownRowCount() || (isCapped() && row == shownRowCount() - 1))
        return {};
    return rowDescription(row);
}

QRect PaintedList::rowRect(int row) const {
    return {0, row * stride(), width(), rowHeight()};
}

QRect PaintedList::rowArea(int row) const {
    return rowRect(row).adjusted(0, -rowSpacing(), 0, rowSpacing());
}

int PaintedList::rowAt(const QPoint& point) const {
    if (point.x() < 0 || point.x() >= width() || point.y() < 0)
        return -1;
    const int row = point.y() / std::max(1, stride());
    // A point in the gap between rows maps to the row above but falls outside that row's rect, so
    // it hits nothing. With rows 20 high and 4 apart, y 22 gives row 0, then -1.
    if (row >= shownRowCount() || !rowRect(row).contains(point))
        return -1;
    return row;
}

bool PaintedList::isRowCut(int row) const {
    if (row < 0 || row >= shownRowCount() || (isCapped() && row == shownRowCount() - 1))
        return false;
    return rowIsCut(row, rowRect(row));
}

std::pair<int, int> PaintedList::rowsIn(const QRect& rect) const {
    const int rows = shownRowCount();
    if (rect.isEmpty() || rows == 0)
        return {0, -1};
    const int step = std::max(1, stride());
    // Rows are found by division, so a rect that starts in a gap includes the row above it; the
    // end is clamped to the last shown row.
    return {std::max(0, rect.top() / step), std::min(rows - 1, rect.bottom() / step)};
}

std::pair<int, int> PaintedList::rowsOnScreen() const {
    if (!isVisible())
        return {0, -1};
    // visibleRegion leaves out whatever a scroll area clips, so only rows in its viewport count.
    return rowsIn(visibleRegion().boundingRect());
}

QSize PaintedList::sizeHint() const {
    const int rows = shownRowCount();
    if (rows == 0)
        return {0, 0};
    // No gap follows the last row; descenderRoom stands there instead.
    return {120, rows * rowHeight() + (rows - 1) * rowSpacing() + descenderRoom()};
}

QSize PaintedList::minimumSizeHint() const {
    return {0, sizeHint().height()};
}

PaintedList::Before PaintedList::before() const {
    return {shownRowCount(), rowCount(), sizeHint()};
}

bool PaintedList::finishChange(const Before& before) {
    // A new shown count bumps the generation, so a screen reader's view drops the rows it cached.
    if (shownRowCount() != before.shown)
        ++m_generation;
    if (sizeHint() != before.hint) {
        updateGeometry();
        update();
        return true;
    }
    // At the cap, the shown count and the height stay fixed while the total changes, so only the
    // "+N more" row's number needs repainting.
    if (isCapped() && rowCount() != before.rows)
        update(rowArea(shownRowCount() - 1));
    return false;
}

void PaintedList::lookChanged() {
    // A new look may change rowHeight, and with it capacity and the shown rows, so it counts as a
    // change of rows.
    ++m_generation;
    updateGeometry();
    update();
}

void PaintedList::paintMore(QPainter& painter, const QRect& rect) const {
    painter.setFont(textFont(TextStyle::caption2));
    painter.setPen(resolveColor(NamedColor::tertiary, palette()));
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     shownRowText(shownRowCount() - 1));
}

void PaintedList::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const auto [first, last] = rowsIn(event->rect());
    const bool capped = isCapped();
    for (int row = first; row <= last; ++row) {
        const QRect rect = rowRect(row);
        // Saving and restoring the painter keeps one row's pen, font or clip from reaching the
        // next row.
        painter.save();
        if (capped && row == shownRowCount() - 1)
            paintMore(painter, rect);
        else
            paintRow(painter, row, rect);
        painter.restore();
    }
}

bool PaintedList::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int row = rowAt(help->pos());
        // Only cut rows get a tip, which stays while the pointer is inside that row's rect.
        // Returning true in every case stops QWidget from showing the widget's own tooltip over
        // the list.
        if (row >= 0 && isRowCut(row)) {
            QToolTip::showText(help->globalPos(), plainTextTip(shownRowText(row), this), this,
                               rowRect(row));
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}
