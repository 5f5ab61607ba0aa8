/*
 * Paints one statistic in one of three layouts fixed at construction. Two of them centre a stack
 * of symbol, value and label on a tinted or glass tile. The measured layout puts symbol and label
 * on a top line and the value, with an optional "/limit", below. Each setter stores its value,
 * asks for a new layout only when the measured width can change, refreshes the accessible name
 * through setShownText and repaints. sizeHint and paintEvent use the same fonts and gaps, so what
 * is measured is what gets drawn.
 */
#include "ui/stat_item.h"

#include "ui/glass.h"
#include "ui/named_colors.h"
#include "ui/shown_text.h"
#include "ui/symbol_icon.h"
#include "ui/type_scale.h"

#include <QPainter>

namespace {

constexpr int tilePadding = 8;
constexpr int gap = 4;

QFont iconFont() {
    return textFont(TextStyle::caption);
}
QFont tileValueFont(StatItem::Look look) {
    return textFont(TextStyle::caption,
                    look == StatItem::Look::assistant ? QFont::Bold : QFont::DemiBold);
}
QFont smallFont() {
    return textFont(TextStyle::caption2);
}
QFont measuredValueFont() {
    return monospacedFont(10);
}
QFont limitFont() {
    return monospacedFont(9);
}

} // namespace

StatItem::StatItem(const QString& label, const QString& icon, Look look, QWidget* parent)
    : QWidget(parent)
    , m_label(label)
    , m_icon(icon)
    , m_look(look)
    , m_valueColor(look == Look::measured ? NamedColor::secondary : NamedColor::primary) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    refreshShownText();
}

void StatItem::refreshShownText() {
    if (m_look == Look::measured)
        setShownText(this, m_label + u' ' + m_value + (m_limit ? u'/' + *m_limit : QString()));
    else
        setShownText(this, m_value + u' ' + m_label);
}

// Keeps the current colour, so a status colour set earlier stays.
void StatItem::setValue(qint64 value) {
    setValue(QString::number(value), m_valueColor);
}

void StatItem::setValue(const QString& value, NamedColor color) {
    if (value == m_value && color == m_valueColor)
        return;
    const QFontMetrics metrics(m_look == Look::measured ? measuredValueFont()
                                                        : tileValueFont(m_look));
    // Comparing advances rather than texts lets "12" to "13" skip the relayout in a monospaced
    // font, while "9" to "10" does not.
    const bool resized = metrics.horizontalAdvance(value) != metrics.horizontalAdvance(m_value);
    m_value = value;
    m_valueColor = color;
    if (resized)
        updateGeometry();
    refreshShownText();
    update();
}

void StatItem::setLimit(const std::optional<QString>& limit) {
    if (limit == m_limit)
        return;
    m_limit = limit;
    updateGeometry();
    refreshShownText();
    update();
}

QSize StatItem::sizeHint() const {
    const QFontMetrics small(smallFont());
    if (m_look != Look::measured) {
        // A tile is as wide as its wider text, at least 16, plus padding on each side: a label of
        // 36 and a value of 28 give 36 + 16 = 52.
        const QFontMetrics value(tileValueFont(m_look));
        const int width =
            std::max({small.horizontalAdvance(m_label), value.horizontalAdvance(m_value), 16}) +
            2 * tilePadding;
        return {width, 2 * tilePadding + QFontMetrics(iconFont()).height() + value.height() +
                           small.height() + 2 * gap};
    }
    // The width is the wider of two lines. The top line holds the symbol (a square of the small
    // font's height), 2 px and the label: 12 + 2 + 30 = 44. The bottom line holds the value, 2 px
    // and "/limit": 14 + 2 + 24 = 40. Here the width is 44.
    const QFontMetrics value(measuredValueFont());
    const QFontMetrics limit(limitFont());
    const int top = small.height() + 2 + small.horizontalAdvance(m_label);
    int bottom = value.horizontalAdvance(m_value);
    if (m_limit)
        bottom += 2 + limit.horizontalAdvance(u'/' + *m_limit);
    return {std::max(top, bottom), small.height() + gap + value.height()};
}

// A zero minimum width lets tiles side by side shrink to share a row, while the height stays
// fixed.
QSize StatItem::minimumSizeHint() const {
    return {0, sizeHint().height()};
}

void StatItem::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& colors = palette();
    const QFontMetrics small(smallFont());
    const QColor tertiary = resolveColor(NamedColor::tertiary, colors);
    const qreal dpr = devicePixelRatioF();

    if (m_look != Look::measured) {
        if (m_look == Look::assistant)
            paintGlass(painter, roundedPath(QRectF(rect()), 6), colors, GlassStyle::ultraThin);
        else
            painter.fillPath(roundedPath(QRectF(rect()), 8),
                             withOpacity(resolveColor(NamedColor::secondary, colors), 0.08));
        const QFontMetrics icon(iconFont());
        const QFontMetrics value(tileValueFont(m_look));
        int y = tilePadding;
        // The symbol is a square as tall as the icon font's line, centred horizontally.
        const int iconSize = icon.height();
        painter.drawPixmap(QPoint((width() - iconSize) / 2, y),
                           symbolPixmap(m_icon, iconSize, tertiary, dpr));
        y += iconSize + gap;
        painter.setFont(tileValueFont(m_look));
        painter.setPen(resolveColor(m_valueColor, colors));
        painter.drawText(QRect(0, y, width(), value.height()), Qt::AlignCenter, m_value);
        y += value.height() + gap;
        painter.setFont(smallFont());
        painter.setPen(tertiary);
        painter.drawText(QRect(0, y, width(), small.height()), Qt::AlignCenter, m_label);
        return;
    }

    const int iconSize = small.height();
    // In the measured look the symbol sits at the top left corner, with the label 2 px to its
    // right on the same line.
    painter.drawPixmap(QPoint(0, 0), symbolPixmap(m_icon, iconSize, tertiary, dpr));
    painter.setFont(smallFont());
    painter.setPen(tertiary);
    painter.drawText(QRect(iconSize + 2, 0, width(), small.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, m_label);
    const QFontMetrics value(measuredValueFont());
    const int y = small.height() + gap;
    painter.setFont(measuredValueFont());
    painter.setPen(resolveColor(m_valueColor, colors));
    painter.drawText(QRect(0, y, width(), value.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     m_value);
    if (m_limit) {
        // The limit follows the value after 2 px, the same offset sizeHint adds.
        const int x = value.horizontalAdvance(m_value) + 2;
        painter.setFont(limitFont());
        painter.setPen(tertiary);
        painter.drawText(QRect(x, y, width() - x, value.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         u'/' + *m_limit);
    }
}
