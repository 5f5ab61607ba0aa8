/*
 * Paints a capsule-shaped push button with an optional symbol before or after its text, in one of
 * four looks. Setters store their value and repaint; those that change the content's size also
 * call updateGeometry so layouts ask for sizeHint again. Painting lays down the look's fill, an
 * optional tint and outline, the focus ring, then symbol and text centred as one group, all scaled
 * about the capsule's centre. A concealed button keeps its place in the layout but draws nothing
 * and takes no input.
 */
#include "ui/capsule_button.h"

#include "ui/focus_ring.h"
#include "ui/glass.h"
#include "ui/named_colors.h"
#include "ui/symbol_icon.h"

#include <QLinearGradient>
#include <QPainter>

CapsuleButton::CapsuleButton(const QString& text, const QString& symbol, QWidget* parent)
    : PaintedButton(parent)
    , m_symbol(symbol) {
    setText(text);
    setCursor(Qt::PointingHandCursor);
    // StrongFocus lets both Tab and a click focus it, which showsFocusRing then reflects.
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void CapsuleButton::setLook(Look look) {
    m_look = look;
    updateGeometry();
    update();
}

void CapsuleButton::setSymbol(const QString& symbol, SymbolPlacement placement) {
    m_symbol = symbol;
    m_placement = placement;
    updateGeometry();
    update();
}

void CapsuleButton::setSymbolSize(int size) {
    m_symbolSize = size;
    updateGeometry();
    update();
}

void CapsuleButton::setTextColor(NamedColor color) {
    m_textColor = color;
    update();
}

void CapsuleButton::setFillColor(NamedColor color) {
    m_fillColor = color;
    update();
}

void CapsuleButton::setTint(std::optional<NamedColor> color, qreal opacity) {
    m_tint = color;
    m_tintOpacity = opacity;
    update();
}

void CapsuleButton::setOutline(std::optional<NamedColor> color, qreal opacity) {
    m_outline = color;
    m_outlineOpacity = opacity;
    update();
}

void CapsuleButton::setPadding(int horizontal, int vertical) {
    m_horizontalPadding = horizontal;
    m_verticalPadding = vertical;
    updateGeometry();
    update();
}

void CapsuleButton::setSpacing(int spacing) {
    m_spacing = spacing;
    updateGeometry();
    update();
}

// Scale applies only at paint time, so the size hint is left alone; a scale above 1 draws past the
// capsule into whatever outer margin there is.
void CapsuleButton::setScale(qreal scale) {
    m_scale = scale;
    update();
}

// Disabling and passing mouse events through keeps a concealed button from being clicked or
// focused while it still holds its space.
void CapsuleButton::setConcealed(bool concealed) {
    if (concealed == m_concealed)
        return;
    m_concealed = concealed;
    setEnabled(!concealed);
    setAttribute(Qt::WA_TransparentForMouseEvents, concealed);
    update();
}

// The prominent look's shadow reaches 8 out and 4 down, which these 12 on every side contain.
int CapsuleButton::outerMargin() const {
    // Room for the shadow and the pulse, so neither is clipped.
    return m_look == Look::prominent ? 12 : 0;
}

QSize CapsuleButton::sizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    int contentWidth = metrics.horizontalAdvance(text());
    int contentHeight = metrics.height();
    if (!m_symbol.isEmpty()) {
        // Spacing counts only with both a symbol and text: text 40 wide, a 12 symbol and spacing 4
        // give 56, plus twice the horizontal padding.
        contentWidth += m_symbolSize + (text().isEmpty() ? 0 : m_spacing);
        contentHeight = qMax(contentHeight, m_symbolSize);
    }
    const int margin = outerMargin();
    return {contentWidth + 2 * m_horizontalPadding + 2 * margin,
            contentHeight + 2 * m_verticalPadding + 2 * margin};
}

void CapsuleButton::paintEvent(QPaintEvent*) {
    if (m_concealed)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int margin = outerMargin();
    const QRectF capsule = QRectF(rect()).adjusted(margin, margin, -margin, -margin);
    // Translating to the centre, scaling and translating back grows or shrinks the capsule in
    // place rather than toward the top-left corner.
    painter.translate(capsule.center());
    painter.scale(m_scale, m_scale);
    painter.translate(-capsule.center());

    const QPalette pal = palette();
    const QPainterPath shape = capsulePath(capsule);
    QColor foreground = resolveColor(m_textColor, pal);
    switch (m_look) {
    case Look::glass:
    case Look::clearGlass:
        // Hover tints the glass with the primary colour at 0.05 and a press at 0.1.
        paintGlass(painter, shape, pal,
                   m_look == Look::glass ? GlassStyle::regular : GlassStyle::clear,
                   isHovered() || isDown()
                       ? withOpacity(resolveColor(NamedColor::primary, pal), isDown() ? 0.1 : 0.05)
                       : QColor());
        break;
    case Look::prominent: {
        const QColor fill = resolveColor(m_fillColor, pal);
        // A soft shadow 4 below, fading out over 8.
        for (int i = 8; i >= 1; --i) {
            const QRectF spread = capsule.adjusted(-i, -i + 4, i, i + 4);
            painter.fillPath(capsulePath(spread), withOpacity(fill, 0.3 / 8 * (9 - i) / 4.5));
        }
        // The fill runs from full strength at the top-left to 80% opacity at the bottom-right.
        QLinearGradient gradient(capsule.topLeft(), capsule.bottomRight());
        gradient.setColorAt(0, fill);
        gradient.setColorAt(1, withOpacity(fill, 0.8));
        painter.fillPath(shape, gradient);
        if (isHovered() || isDown())
            painter.fillPath(shape, QColor(255, 255, 255, isDown() ? 20 : 35));
        // The prominent look always draws white content, ignoring the text colour that was set.
        foreground = Qt::white;
        break;
    }
    case Look::plain:
        if (isHovered() || isDown())
            painter.fillPath(shape, withOpacity(resolveColor(NamedColor::primary, pal), 0.06));
        break;
    }
    if (m_tint)
        painter.fillPath(shape, withOpacity(resolveColor(*m_tint, pal), m_tintOpacity));
    if (m_outline) {
        QPen edge(withOpacity(resolveColor(*m_outline, pal), m_outlineOpacity));
        edge.setWidthF(1.0);
        painter.strokePath(capsulePath(capsule.adjusted(0.5, 0.5, -0.5, -0.5)), edge);
    }
    // Disabled content is dimmed after the look has chosen its colour, so the white of the
    // prominent look is dimmed too.
    if (!isEnabled())
        foreground = withOpacity(foreground, 0.4);
    if (showsFocusRing(this))
        paintFocusRing(painter, capsulePath(capsule.adjusted(1, 1, -1, -1)), pal);

    const QFontMetrics metrics = fontMetrics();
    const int textWidth = metrics.horizontalAdvance(text());
    const bool hasSymbol = !m_symbol.isEmpty();
    // The symbol, gap and text are measured as one group and centred: with text 40, symbol 12 and
    // gap 4 the group is 56 wide and starts 28 left of centre, the text beginning 16 after a
    // leading symbol.
    const int gap = hasSymbol && !text().isEmpty() ? m_spacing : 0;
    const qreal contentWidth = textWidth + (hasSymbol ? m_symbolSize + gap : 0);
    qreal x = capsule.center().x() - contentWidth / 2;
    const qreal centerY = capsule.center().y();
    const qreal dpr = painter.device()->devicePixelRatioF();
    auto drawSymbol = [&] {
        painter.drawPixmap(QPointF(x, centerY - m_symbolSize / 2.0),
                           symbolPixmap(m_symbol, m_symbolSize, foreground, dpr));
        x += m_symbolSize + gap;
    };
    if (hasSymbol && m_placement == SymbolPlacement::leading)
        drawSymbol();
    painter.setPen(foreground);
    painter.drawText(QRectF(x, capsule.top(), textWidth + 1, capsule.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
    // Moving past the text and the gap places a trailing symbol right after the text.
    x += textWidth + gap;
    if (hasSymbol && m_placement == SymbolPlacement::trailing)
        drawSymbol();
}
