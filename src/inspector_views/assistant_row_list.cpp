/*
 * Paints a PaintedList of one-line text rows, each with an optional symbol and box, or a single
 * empty-text row in their place. The look decides fonts, colours, padding and symbol. symbolSize,
 * rowHeight and textRect derive the row geometry from it, and paintRow and rowIsCut share them so
 * that measuring and drawing agree.
 */
#include "inspector_views/assistant_row_list.h"

#include "ui/glass.h"
#include "ui/named_colors.h"
#include "ui/symbol_icon.h"
#include "ui/text_lines.h"
#include "ui/type_scale.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

// Line breaks cannot be in an item of a line scan, but a reference list may be
// handed anything: draw them as spaces rather than as extra lines.
QString oneLine(QString text) {
    // Each listed break character becomes one space, so the length stays the same. Only this copy
    // is changed, not the caller's string.
    for (QChar& c : text) {
        if (c == u'\n' || c == u'\r' || c == QChar(0x2028) || c == QChar(0x2029) ||
            c == QChar(0x85) || c == u'\v' || c == u'\f')
            c = u' ';
    }
    return text;
}

} // namespace

AssistantRowList::AssistantRowList(const AssistantRowLook& look, QWidget* parent)
    : PaintedList(parent)
    , m_look(look) {}

void AssistantRowList::setItems(const QStringList& items) {
    // An equal list returns before any repaint is requested.
    if (items == m_items)
        return;
    const Before was = before();
    const bool wasEmpty = showsEmptyText();
    const QStringList previous = std::exchange(m_items, items);
    // A row counts as unchanged only when the list showed items both before and after and the text
    // at that row is the same. Replacing ["A","B"] with ["A","C"] keeps row 0 and redraws row 1.
    rowsChanged(was, [&](int row) {
        return !wasEmpty && !showsEmptyText() && row < previous.size() &&
               previous[row] == m_items.value(row);
    });
}

void AssistantRowList::setLook(const AssistantRowLook& look) {
    if (look == m_look)
        return;
    m_look = look;
    lookChanged();
}

void AssistantRowList::setEmptyText(const QString& text) {
    if (text == m_emptyText)
        return;
    m_emptyText = text;
    lookChanged();
}

// No symbol takes no width. Otherwise an explicit size wins, then the symbol font's pixel size,
// then its line height.
int AssistantRowList::symbolSize() const {
    if (m_look.symbol.isEmpty())
        return 0;
    if (m_look.symbolSize > 0)
        return m_look.symbolSize;
    const QFont& font = m_look.symbolFont;
    return font.pixelSize() > 0 ? font.pixelSize() : QFontMetrics(font).height();
}

int AssistantRowList::rowCount() const {
    if (showsEmptyText())
        return 1;
    // The count is capped at INT_MAX because rows are indexed by int.
    return int(std::min<qsizetype>(m_items.size(), INT_MAX));
}

QString AssistantRowList::rowText(int row) const {
    if (showsEmptyText())
        return m_emptyText;
    return m_items.value(row);
}

int AssistantRowList::rowHeight() const {
    if (showsEmptyText())
        return QFontMetrics(textFont(TextStyle::caption)).height();
    // The taller of the text line and the symbol, plus vertical padding. A 15 px line, a 12 px
    // symbol and padding of 2 and 2 give 19.
    return std::max(QFontMetrics(m_look.font).height(), symbolSize()) + m_look.padding.top() +
           m_look.padding.bottom();
}

int AssistantRowList::rowSpacing() const {
    return m_look.spacing;
}

int AssistantRowList::inkBelowRow() const {
    if (showsEmptyText())
        return inkBelow(textFont(TextStyle::caption), rowHeight());
    const int text = rowHeight() - m_look.padding.top() - m_look.padding.bottom();
    // Ink below the text that the bottom padding already covers is dropped, and the result never
    // goes below 0.
    return std::max(0, inkBelow(m_look.font, text) - m_look.padding.bottom());
}

QRect AssistantRowList::textRect(const QRect& rect) const {
    const int size = symbolSize();
    // The text starts after the symbol and its gap. A 12 px symbol with a 6 px gap moves it 18 px
    // right.
    return rect.marginsRemoved(m_look.padding)
        .adjusted(size > 0 ? size + m_look.symbolGap : 0, 0, 0, 0);
}

bool AssistantRowList::rowIsCut(int row, const QRect& rect) const {
    if (showsEmptyText())
        return QFontMetrics(textFont(TextStyle::caption)).horizontalAdvance(m_emptyText) >
               rect.width();
    const QString& text = m_items[row];
    const QString shown = oneLine(text);
    // A row whose text had a line break counts as cut even when the spaced version fits.
    return !fitsOnLine(QFontMetrics(m_look.font), shown, textRect(rect).width()) || shown != text;
}

void AssistantRowList::paintRow(QPainter& painter, int row, const QRect& rect) const {
    const QPalette& colors = palette();
    if (showsEmptyText()) {
        painter.setFont(textFont(TextStyle::caption));
        painter.setPen(resolveColor(NamedColor::tertiary, colors));
        painter.drawText(
            rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
            painter.fontMetrics().elidedText(m_emptyText, Qt::ElideRight, rect.width()));
        return;
    }
    if (m_look.boxColor) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(roundedPath(QRectF(rect), m_look.boxRadius),
                         withOpacity(resolveColor(*m_look.boxColor, colors), m_look.boxOpacity));
    }
    const QRect inner = rect.marginsRemoved(m_look.padding);
    const int size = symbolSize();
    // The symbol is centred vertically in the padded rect and rendered at the device pixel ratio.
    if (size > 0)
        painter.drawPixmap(QPoint(inner.left(), inner.top() + (inner.height() - size) / 2),
                           symbolPixmap(m_look.symbol, size,
                                        resolveColor(m_look.symbolColor, colors),
                                        devicePixelRatioF()));
    const QRect text = textRect(rect);
    painter.setFont(m_look.font);
    painter.setPen(resolveColor(m_look.textColor, colors));
    // Unclipped: a descender such as "_" may reach into the row's padding.
    painter.drawText(
        text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip,
        elidedLine(QFontMetrics(m_look.font), oneLine(m_items[row]), Qt::ElideRight, text.width()));
}
