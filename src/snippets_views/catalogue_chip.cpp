/*
 * Draws a catalogue chip: a glass capsule with a symbol and a name, which grows about its centre
 * as the hover eases in. sizeHint reserves room for the fully grown chip. paintEvent undoes that
 * reserve to find the resting frame, then scales it by drawnScale(), so both must keep using the
 * same kHoverScale. The ChipLook factories choose only the tint a recommended chip's glass
 * carries.
 */
#include "snippets_views/catalogue_chip.h"

#include "ui/focus_ring.h"
#include "ui/glass.h"
#include "ui/named_colors.h"
#include "ui/symbol_icon.h"
#include "ui/type_scale.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

// Sizes in device-independent pixels, shared by sizeHint and paintEvent, so a change here moves
// the measured and the drawn chip together.
constexpr int kSymbolSize = 9;
constexpr int kSpacing = 3;
constexpr int kHorizontalPadding = 8;
constexpr int kVerticalPadding = 4;
constexpr qreal kHoverScale = 1.02;
constexpr int kHoverMilliseconds = 150;

QFont nameFont() {
    return systemFont(10, QFont::Medium);
}

} // namespace

// Both assistant factories simply wrap the panel's colour; the Claude Code chips use the accent
// and skill templates use orange.
ChipLook ChipLook::cliSectionChip(NamedColor color) {
    return {color};
}

ChipLook ChipLook::cliTemplateChip(NamedColor color) {
    return {color};
}

ChipLook ChipLook::sectionChip() {
    return {NamedColor::accent};
}

ChipLook ChipLook::skillTemplateChip() {
    return {NamedColor::orange};
}

CatalogueChip::CatalogueChip(const CatalogueChipModel& model, const ChipLook& look, QWidget* parent)
    : PaintedButton(parent)
    , m_model(model)
    , m_look(look) {
    setText(model.name);
    setAccessibleName(model.name);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setHoverDuration(kHoverMilliseconds);
}

// Linear in the hover progress: 1.0 at rest, 1.01 halfway, 1.02 fully hovered.
qreal CatalogueChip::drawnScale() const {
    return 1.0 + (kHoverScale - 1.0) * hoverProgress();
}

QSize CatalogueChip::sizeHint() const {
    const QFontMetrics metrics(nameFont());
    // Example: a name 60 pixels wide gives 9 + 3 + 60 + 16 = 88. The hint then widens this to
    // ceil(88 × 1.02) + 1 = 91.
    const int width =
        kSymbolSize + kSpacing + metrics.horizontalAdvance(text()) + 2 * kHorizontalPadding;
    const int height = std::max(metrics.height(), kSymbolSize) + 2 * kVerticalPadding;
    // Room for the hover growth, so the grown chip is not clipped.
    return {int(std::ceil(width * kHoverScale)) + 1, int(std::ceil(height * kHoverScale)) + 1};
}

void CatalogueChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF center = QRectF(rect()).center();
    painter.translate(center);
    painter.scale(drawnScale(), drawnScale());
    // Reverses sizeHint's growth to recover the resting size. A 91-wide chip gives 91 / 1.02 − 1 ≈
    // 88.2, about the 88 measured. At full hover that frame scales to about 90, still inside the
    // widget.
    const QSizeF base(width() / kHoverScale - 1, height() / kHoverScale - 1);
    const QRectF frame(QPointF(-base.width() / 2, -base.height() / 2), base);

    // Left invalid unless the entry is recommended. A recommended chip takes the look's tint at a
    // quarter opacity, on the regular glass style instead of clear.
    QColor tint;
    if (m_model.isRecommended)
        tint = withOpacity(resolveColor(m_look.recommendedTint, palette()), 0.25);
    paintGlass(painter, capsulePath(frame), palette(),
               m_model.isRecommended ? GlassStyle::regular : GlassStyle::clear, tint);
    // The ring follows the capsule inset by half a pixel on each side.
    if (showsFocusRing(this))
        paintFocusRing(painter, capsulePath(frame.adjusted(0.5, 0.5, -0.5, -0.5)), palette());

    QColor color = resolveColor(m_model.isRecommended ? NamedColor::primary : NamedColor::secondary,
                                palette());
    if (!isEnabled())
        color = withOpacity(color, 0.4);
    const qreal x = frame.left() + kHorizontalPadding;
    // After the translate the origin is the chip's centre, so y = −4.5 centres the 9-pixel symbol
    // vertically. The text rectangle below spans the frame's full height for the same reason.
    painter.drawPixmap(QPointF(x, -kSymbolSize / 2.0),
                       symbolPixmap(m_model.systemImage, kSymbolSize, color, devicePixelRatioF()));
    painter.setFont(nameFont());
    painter.setPen(color);
    const qreal textLeft = x + kSymbolSize + kSpacing;
    painter.drawText(QRectF(textLeft, frame.top(), frame.right() - textLeft, frame.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, text());
}
