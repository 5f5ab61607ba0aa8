/*
 * Paints a list of single-line text rows itself, each optionally led by a symbol, rather than
 * using one label per row. The setters compare first and repaint only what changed. rowHeight,
 * rowCount and rowRect derive all geometry from the look, and paintEvent draws only the rows its
 * update rectangle touches. While showsEmptyText holds, one row of empty text replaces the items.
 */
#include "inspector/views/assistant_row_list.h"

#include "ui/named_colors.h"
#include "ui/symbol_icon.h"
#include "ui/type_scale.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int symbolGap = 6;

// Line breaks cannot be in an item of a line scan, but a reference list may be
// handed anything: draw them as spaces rather than as extra lines.
QString oneLine(QString text) {
    for (QChar& c : text) {
        if (c == u'\n' || c == u'\r' || c == QChar(0x2028) || c == QChar(0x2029) ||
            c == QChar(0x85) || c == u'\v' || c == u'\f')
            c = u' ';
    }
    return text;
}

} // namespace

AssistantRowList::AssistantRowList(const AssistantRowLook& look, QWidget* parent)
    : QWidget(parent)
    , m_look(look) {
    // Width is left to the layout, and the text is elided to fit it; height stays fixed at the
    // size hint.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void AssistantRowList::setItems(const QStringList& items) {
    if (items == m_items)
        return;
    const int before = rowCount();
    const QStringList previous = std::exchange(m_items, items);
    // A change in row count changes the height, so geometry and the whole widget are refreshed.
    // Otherwise only rows whose text changed are repainted: ["a","b"] to ["a","c"] repaints row 1.
    if (rowCount() != before) {
        updateGeometry();
        update();
        return;
    }
    for (int row = 0; row < rowCount(); ++row) {
        if (previous.value(row) != m_items.value(row))
            update(rowRect(row));
    }
}

void AssistantRowList::setLook(const AssistantRowLook& look) {
    if (look == m_look)
        return;
    m_look = look;
    updateGeometry();
    update();
}

void AssistantRowList::setEmptyText(const QString& text) {
    if (text == m_emptyText)
        return;
    m_emptyText = text;
    updateGeometry();
    update();
}

int AssistantRowList::symbolSize() const {
    if (m_look.symbol.isEmpty())
        return 0;
    const QFont& font = m_look.symbolFont;
    // A font set by point size has no pixel size, so its line height sizes the symbol instead.
    return font.pixelSize() > 0 ? font.pixelSize() : QFontMetrics(font).height();
}

int AssistantRowList::rowHeight() const {
    const int text =
        QFontMetrics(showsEmptyText() ? textFont(TextStyle::caption) : m_look.font).height();
    return std::max(text, symbolSize());
}

int AssistantRowList::rowCount() const {
    if (showsEmptyText())
        return 1;
    return int(m_items.size());
}

QRect AssistantRowList::rowRect(int row) const {
    const int height = rowHeight();
    // Example: height 16 and spacing 4 put row 2 at y 40.
    return {0, row * (height + m_look.spacing), width(), height};
}

QSize AssistantRowList::sizeHint() const {
    const int rows = rowCount();
    if (rows == 0)
        return {0, 0};
    // n rows have n - 1 gaps, so 3 rows of 16 with spacing 4 ask for 56; no rows collapse to
    // nothing.
    return {120, rows * rowHeight() + (rows - 1) * m_look.spacing};
}

QSize AssistantRowList::minimumSizeHint() const {
    return {0, sizeHint().height()};
}

void AssistantRowList::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QPalette& colors = palette();
    if (showsEmptyText()) {
        painter.setFont(textFont(TextStyle::caption));
        painter.setPen(resolveColor(NamedColor::tertiary, colors));
        const QRect rect = rowRect(0);
        painter.drawText(
            rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
            painter.fontMetrics().elidedText(m_emptyText, Qt::ElideRight, rect.width()));
        return;
    }
    if (m_items.isEmpty())
        return;

    const int height = rowHeight();
    const int stride = height + m_look.spacing;
    const int first = std::max(0, event->rect().top() / stride);
    // With stride 20, an update rectangle from y 45 to y 90 paints rows 2 to 4, clamped to the
    // last item.
    const int last = std::min(int(m_items.size()) - 1, event->rect().bottom() / stride);
    const int size = symbolSize();
    // The symbol pixmap is made once per paint at the widget's device pixel ratio and reused for
    // every row.
    const QPixmap symbol =
        size > 0 ? symbolPixmap(m_look.symbol, size, resolveColor(m_look.symbolColor, colors),
                                devicePixelRatioF())
                 : QPixmap();
    const int textLeft = size > 0 ? size + symbolGap : 0;
    painter.setFont(m_look.font);
    painter.setPen(resolveColor(m_look.textColor, colors));
    const QFontMetrics metrics(m_look.font);
    for (int row = first; row <= last; ++row) {
        const QRect rect = rowRect(row);
        if (size > 0)
            painter.drawPixmap(QPoint(0, rect.top() + (height - size) / 2), symbol);
        const QRect textRect = rect.adjusted(textLeft, 0, 0, 0);
        painter.drawText(
            textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
            metrics.elidedText(oneLine(m_items[row]), Qt::ElideRight, textRect.width()));
    }
}
