/*
 * Paints a capsule holding one line of text, sized from the text plus padding and cut with an
 * ellipsis when given less width. refreshWholeText runs at creation, on a text or look change and
 * on every resize, so the shown text and the cut-text tooltip follow both the text and the current
 * width. Colours come from the palette at each paint.
 */
#include "ui/badge.h"

#include "ui/glass.h"
#include "ui/named_colors.h"
#include "ui/shown_text.h"
#include "ui/text_lines.h"
#include "ui/type_scale.h"

#include <QPainter>

namespace {

// Keeps the family of the widget's inherited font, setting only a 9-pixel size and medium weight.
QFont defaultBadgeFont(QFont font) {
    font.setPixelSize(9);
    font.setWeight(QFont::Medium);
    return font;
}

} // namespace

namespace {

BadgeLook solidLook(NamedColor fill) {
    BadgeLook look;
    look.fill = fill;
    return look;
}

} // namespace

Badge::Badge(const QString& text, NamedColor fill, QWidget* parent)
    : Badge(text, solidLook(fill), parent) {}

Badge::Badge(const QString& text, const BadgeLook& look, QWidget* parent)
    : QWidget(parent)
    , m_text(text)
    , m_look(look) {
    // The look's font when it gives one, otherwise the small default built from the inherited
    // font.
    setFont(look.font.value_or(defaultBadgeFont(font())));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    refreshWholeText();
}

void Badge::setText(const QString& text) {
    if (text == m_text)
        return;
    m_text = text;
    updateGeometry();
    refreshWholeText();
    update();
}

void Badge::setLook(const BadgeLook& look) {
    if (look == m_look)
        return;
    m_look = look;
    // A look without a font leaves the current font in place rather than restoring the default.
    if (look.font)
        setFont(*look.font);
    updateGeometry();
    refreshWholeText();
    update();
}

QSize Badge::sizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    return {measuredWidth(metrics, m_text) + 1 + 2 * m_look.horizontalPadding,
            metrics.height() + 2 * m_look.verticalPadding};
}

QSize Badge::minimumSizeHint() const {
    const QSize full = sizeHint();
    // The constructor sets a Fixed policy, so a badge narrows only after its owner changes that.
    // The narrow size is the width of "M…" plus padding, used only when smaller than the full
    // width.
    if (sizePolicy().horizontalPolicy() == QSizePolicy::Fixed)
        return full;
    const int narrow =
        fontMetrics().horizontalAdvance(QStringLiteral("M…")) + 2 * m_look.horizontalPadding;
    return {std::min(full.width(), narrow), full.height()};
}

QRect Badge::textRect() const {
    return rect().adjusted(m_look.horizontalPadding, 0, -m_look.horizontalPadding, 0);
}

bool Badge::isCut() const {
    // Measured against the padded text rectangle, the same one paintEvent elides into, so the
    // tooltip appears exactly when the drawn text is cut.
    return !fitsOnLine(fontMetrics(), m_text, textRect().width());
}

void Badge::refreshWholeText() {
    setShownText(this, m_text);
    setCutTextTip(this, m_wholeTextTip, m_text, [this] { return isCut(); });
}

void Badge::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    refreshWholeText();
}

void Badge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = capsulePath(QRectF(rect()));
    const QColor fill = withOpacity(resolveColor(m_look.fill, palette()), m_look.fillOpacity);
    // With glass the fill is handed to paintGlass as its tint; without it the capsule is filled
    // directly.
    if (m_look.glass)
        paintGlass(painter, shape, palette(), GlassStyle::regular, fill);
    else
        painter.fillPath(shape, fill);
    painter.setPen(resolveColor(m_look.textColor, palette()));
    const QRect inside = textRect();
    painter.drawText(inside, Qt::AlignCenter | Qt::TextSingleLine,
                     elidedLine(fontMetrics(), m_text, Qt::ElideRight, inside.width()));
}
