/*
 * Draws one tool name as a rounded toggle chip. A click emits tapped; the selected state is set
 * from outside through setSelected. A selected chip is tinted with the accent colour and shows a
 * checkmark before the name, which makes the chip wider.
 */
#include "editor/tool_chip.h"

#include "ui/glass.h"
#include "ui/named_colors.h"
#include "ui/symbol_icon.h"
#include "ui/type_scale.h"

#include <QFontMetrics>
#include <QPainter>

namespace {
constexpr int kPadX = 10;
constexpr int kPadY = 6;
constexpr int kGap = 4;

// The checkmark is as tall as the caption2 font's pixel size.
int checkSize() {
    return textFont(TextStyle::caption2).pixelSize();
}
} // namespace

ToolChip::ToolChip(const QString& tool, bool isSelected, QWidget* parent)
    : QAbstractButton(parent)
    , m_tool(tool)
    , m_isSelected(isSelected) {
    setFont(textFont(TextStyle::caption));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(tool);
    connect(this, &QAbstractButton::clicked, this, &ToolChip::tapped);
}

// Setting the same state is ignored. updateGeometry is needed because sizeHint grows by the
// checkmark and gap when the chip is selected.
void ToolChip::setSelected(bool selected) {
    if (selected == m_isSelected)
        return;
    m_isSelected = selected;
    updateGeometry();
    update();
}

QSize ToolChip::sizeHint() const {
    const QFontMetrics fm(font());
    int width = fm.horizontalAdvance(m_tool) + 2 * kPadX;
    if (m_isSelected)
        width += checkSize() + kGap;
    return QSize(width, fm.height() + 2 * kPadY);
}

void ToolChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF r = rect();
    // A corner radius of half the height gives fully round ends.
    if (m_isSelected)
        paintGlass(painter, insetRoundedPath(r, r.height() / 2), palette(), GlassStyle::regular,
                   withOpacity(resolveColor(NamedColor::accent, palette()), 0.2));
    else
        paintGlass(painter, insetRoundedPath(r, r.height() / 2), palette(), GlassStyle::clear);
    if (hasFocus()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(resolveColor(NamedColor::accent, palette()), 1.5));
        painter.setBrush(Qt::NoBrush);
        // The focus ring is inset by one pixel, with its radius reduced by one to match.
        painter.drawRoundedRect(r.adjusted(1, 1, -1, -1), r.height() / 2 - 1, r.height() / 2 - 1);
    }
    // While the chip is pressed, both the checkmark and the text use the secondary colour.
    const QColor text = isDown() ? resolveColor(NamedColor::secondary, palette())
                                 : resolveColor(NamedColor::primary, palette());
    int x = kPadX;
    if (m_isSelected) {
        const int size = checkSize();
        painter.drawPixmap(
            x, (height() - size) / 2,
            symbolPixmap(QStringLiteral("checkmark"), size, text, devicePixelRatioF()));
        x += size + kGap;
    }
    painter.setPen(text);
    painter.setFont(font());
    // The text starts after the checkmark when one is drawn and is clipped to the chip's remaining
    // width.
    painter.drawText(QRect(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, m_tool);
}
