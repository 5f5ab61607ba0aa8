/*
 * Paints an optional symbol followed by one line of text, elided at the right when the label is
 * elidable and narrower than its text. Every change goes through set, which asks for a new layout
 * only when the width can change and then calls updateWholeText. updateWholeText keeps the
 * accessible name on the whole text and, for an elidable label, a plain-text tooltip while the
 * text is cut. resizeEvent repeats that check, because a change of width alone can cut or uncut
 * the text.
 */
#include "ui/symbol_label.h"

#include "ui/named_colors.h"
#include "ui/shown_text.h"
#include "ui/symbol_icon.h"
#include "ui/text_lines.h"

#include <QPainter>

SymbolLabel::SymbolLabel(const QString& symbol, const QString& text, const QFont& font,
                         NamedColor color, QWidget* parent)
    : QWidget(parent)
    , m_symbol(symbol)
    , m_text(text)
    , m_color(color) {
    setFont(font);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setShownText(this, m_text);
}

void SymbolLabel::setSymbol(const QString& symbol) {
    set(symbol, m_text, m_color);
}

void SymbolLabel::setText(const QString& text) {
    set(m_symbol, text, m_color);
}

void SymbolLabel::setColor(NamedColor color) {
    set(m_symbol, m_text, color);
}

void SymbolLabel::set(const QString& symbol, const QString& text, NamedColor color) {
    // A new text of the same width leaves the layout alone.
    const bool resized = symbol.isEmpty() != m_symbol.isEmpty() ||
                         (text != m_text && measuredWidth(fontMetrics(), text) !=
                                                measuredWidth(fontMetrics(), m_text));
    // The widths are compared before the members are overwritten; when nothing changes, set
    // returns without a repaint.
    if (symbol == m_symbol && text == m_text && color == m_color)
        return;
    m_symbol = symbol;
    m_text = text;
    m_color = color;
    if (resized)
        updateGeometry();
    updateWholeText();
    update();
}

void SymbolLabel::setSpacing(int spacing) {
    m_spacing = spacing;
    updateGeometry();
}

void SymbolLabel::setSymbolSize(int size) {
    m_symbolSize = size;
    updateGeometry();
}

void SymbolLabel::setSymbolColor(NamedColor color) {
    m_symbolColor = color;
    update();
}

void SymbolLabel::setElidable(bool elidable) {
    m_elidable = elidable;
    // A Preferred horizontal policy lets a layout give an elidable label less than its text;
    // minimumSizeHint sets how much less.
    setSizePolicy(elidable ? QSizePolicy::Preferred : QSizePolicy::Fixed, QSizePolicy::Fixed);
    updateGeometry();
    updateWholeText();
}

namespace {

// Line breaks become spaces, so the text measured in isCut is the same one paintEvent draws on a
// single line.
QString oneLine(QString text) {
    return text.replace(u'\n', u' ').replace(u'\r', u' ');
}

} // namespace

int SymbolLabel::textLeft() const {
    return m_symbol.isEmpty() ? 0 : symbolSize() + m_spacing;
}

bool SymbolLabel::isCut() const {
    // An empty text is never cut; the room for the text is the width left after the symbol and its
    // spacing.
    return !m_text.isEmpty() && !fitsOnLine(fontMetrics(), oneLine(m_text), width() - textLeft());
}

void SymbolLabel::updateWholeText() {
    setShownText(this, m_text);
    if (!m_elidable)
        return;
    const QString tip = isCut() ? plainTextTip(m_text, this) : QString();
    // Setting the tooltip only when it changes avoids a tooltip change on each resize.
    if (toolTip() != tip)
        setToolTip(tip);
}

void SymbolLabel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    updateWholeText();
}

QSize SymbolLabel::minimumSizeHint() const {
    if (!m_elidable)
        return sizeHint();
    // This is the narrowest an elidable label gets: one letter and the ellipsis, after the symbol.
    int width = fontMetrics().horizontalAdvance(QStringLiteral("M…"));
    if (!m_symbol.isEmpty())
        width += symbolSize() + m_spacing;
    return {width, sizeHint().height()};
}

int SymbolLabel::symbolSize() const {
    if (m_symbolSize > 0)
        return m_symbolSize;
    // Without an explicit size, the symbol matches the font's pixel size, or the line height when
    // the font has no pixel size.
    return font().pixelSize() > 0 ? font().pixelSize() : fontMetrics().height();
}

QSize SymbolLabel::sizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    int width = 0;
    if (!m_symbol.isEmpty())
        width += symbolSize();
    if (!m_symbol.isEmpty() && !m_text.isEmpty())
        width += m_spacing;
    // One spare pixel is added beside the text width.
    if (!m_text.isEmpty())
        width += measuredWidth(metrics, m_text) + 1;
    // A pixel above and below keeps descenders such as "_" inside the widget.
    return {width, std::max(metrics.height(), m_symbol.isEmpty() ? 0 : symbolSize()) + 2};
}

void SymbolLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor color = resolveColor(m_color, palette());
    if (!m_symbol.isEmpty()) {
        const int size = symbolSize();
        // A separate symbol colour, once set, overrides the text colour for the symbol alone.
        const QColor symbolColor = m_symbolColor ? resolveColor(*m_symbolColor, palette()) : color;
        painter.drawPixmap(QPoint(0, (height() - size) / 2),
                           symbolPixmap(m_symbol, size, symbolColor, devicePixelRatioF()));
    }
    if (!m_text.isEmpty()) {
        const int x = textLeft();
        painter.setPen(color);
        painter.setFont(font());
        painter.drawText(QRect(x, 0, width() - x, height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         elidedLine(fontMetrics(), oneLine(m_text), Qt::ElideRight, width() - x));
    }
}
