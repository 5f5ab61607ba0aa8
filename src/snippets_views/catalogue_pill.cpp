/*
 * Draws a category pill: a glass capsule with an optional symbol and a title, whose weight and
 * glass change when it is selected. setSelected triggers both a relayout and a repaint. The
 * PillLook factories set the side padding and whether a selected pill's glass is tinted.
 */
#include "snippets_views/catalogue_pill.h"

#include "ui/focus_ring.h"
#include "ui/glass.h"
#include "ui/named_colors.h"
#include "ui/symbol_icon.h"
#include "ui/type_scale.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int kSymbolSize = 9;
constexpr int kSpacing = 3;
constexpr int kVerticalPadding = 5;

} // namespace

// Tinted with the colour passed in. The compact and skill pills leave the tint empty, so their
// selected glass stays plain.
PillLook PillLook::cliCategoryPill(NamedColor color) {
    return {8, color};
}

PillLook PillLook::compactCategoryPill() {
    return {10, std::nullopt};
}

PillLook PillLook::skillCategoryPill() {
    return {8, std::nullopt};
}

CataloguePill::CataloguePill(const QString& title, const QString& symbol, const PillLook& look,
                             QWidget* parent)
    : PaintedButton(parent)
    , m_symbol(symbol)
    , m_look(look) {
    setText(title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(title);
}

// Returns early when nothing changes, so reselecting the same pill costs no relayout or repaint.
void CataloguePill::setSelected(bool selected) {
    if (m_selected == selected)
        return;
    m_selected = selected;
    updateGeometry(); // semibold is wider than medium
    update();
}

QFont CataloguePill::titleFont() const {
    return systemFont(11, m_selected ? QFont::DemiBold : QFont::Medium);
}

// Measured with titleFont(), so a selected pill measures in DemiBold. Example: a 40-pixel title
// with a symbol and padding 8 is 40 + 16 + 9 + 3 = 68 wide. Its height is the taller of font and
// symbol, plus 5 above and 5 below.
QSize CataloguePill::sizeHint() const {
    const QFontMetrics metrics(titleFont());
    int width = metrics.horizontalAdvance(text()) + 2 * m_look.horizontalPadding;
    if (!m_symbol.isEmpty())
        width += kSymbolSize + kSpacing;
    return {width, std::max(metrics.height(), kSymbolSize) + 2 * kVerticalPadding};
}

void CataloguePill::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The glass is inset half a pixel; the focus ring below is inset a full pixel, inside it.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor tint;
    if (m_selected && m_look.selectedTint)
        tint = withOpacity(resolveColor(*m_look.selectedTint, palette()), 0.25);
    paintGlass(painter, capsulePath(frame), palette(),
               m_selected ? GlassStyle::regular : GlassStyle::clear, tint);
    if (showsFocusRing(this))
        paintFocusRing(painter, capsulePath(QRectF(rect()).adjusted(1, 1, -1, -1)), palette());

    QColor color =
        resolveColor(m_selected ? NamedColor::primary : NamedColor::secondary, palette());
    if (!isEnabled())
        color = withOpacity(color, 0.4);
    // x walks left to right: the padding, then the symbol and spacing when there is a symbol. The
    // title takes the rest of the width.
    int x = m_look.horizontalPadding;
    if (!m_symbol.isEmpty()) {
        painter.drawPixmap(QPointF(x, (height() - kSymbolSize) / 2.0),
                           symbolPixmap(m_symbol, kSymbolSize, color, devicePixelRatioF()));
        x += kSymbolSize + kSpacing;
    }
    painter.setFont(titleFont());
    painter.setPen(color);
    painter.drawText(QRect(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
}
