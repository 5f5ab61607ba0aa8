/*
 * Paints a capsule-shaped badge with centred single-line text, on glass or on a flat wash, and
 * sizes itself to the text plus padding. setText and setPadding call updateGeometry so layouts
 * fetch the new fixed size hint. setFill only repaints, because the fill does not change the size.
 */
#include "library_browser/count_badge.h"

#include "ui/glass.h"
#include "ui/named_colors.h"

#include <QPainter>

CountBadge::CountBadge(const QFont& font, NamedColor textColor, QWidget* parent)
    : QWidget(parent)
    , m_textColor(textColor) {
    setFont(font);
    // With a fixed policy the layout gives the badge exactly its sizeHint, which minimumSizeHint
    // repeats.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void CountBadge::setText(const QString& text) {
    // Unchanged text skips both the relayout and the repaint.
    if (m_text == text)
        return;
    m_text = text;
    updateGeometry();
    update();
}

void CountBadge::setFill(Fill fill, std::optional<NamedColor> color, qreal opacity) {
    m_fill = fill;
    m_color = color;
    m_opacity = opacity;
    update();
}

void CountBadge::setPadding(int horizontal, int vertical) {
    m_horizontal = horizontal;
    m_vertical = vertical;
    updateGeometry();
}

QSize CountBadge::sizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    return {metrics.horizontalAdvance(m_text) + 2 * m_horizontal,
            metrics.height() + 2 * m_vertical};
}

void CountBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the antialiased edge inside the widget's rectangle.
    const QPainterPath shape = capsulePath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    const QColor color = m_color ? resolveColor(*m_color, palette()) : QColor();
    if (m_fill == Fill::wash)
        painter.fillPath(shape, withOpacity(color, m_opacity));
    else
        paintGlass(painter, shape, palette(), GlassStyle::regular,
                   m_color ? withOpacity(color, m_opacity) : QColor());
    painter.setPen(resolveColor(m_textColor, palette()));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_text);
}
