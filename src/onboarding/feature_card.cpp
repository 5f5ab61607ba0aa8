/*
 * Draws a glass card with an icon badge, a title and a description inside the widget, leaving
 * margins for the entrance shift and the hover growth. descriptionLines wraps the text once, and
 * both heightForWidth and paintEvent use it, so the measured height matches what is drawn. Pointer
 * enter and leave events start a QVariantAnimation whose values become m_scale. setReveal sets how
 * far the card is faded in and shifted into place, and paintEvent applies both before scaling
 * about the card's centre.
 */
#include "onboarding/feature_card.h"

#include "ui/glass.h"
#include "ui/motion.h"
#include "ui/named_colors.h"
#include "ui/symbol_tile.h"
#include "ui/type_scale.h"

#include <QPainter>
#include <QTextLayout>
#include <QVariantAnimation>

namespace {
constexpr int padding = 20;
constexpr int badge = 56;
constexpr int gap = 16;
constexpr int maxCardWidth = 500;
// Room outside the card for the entrance shift and the hover growth.
constexpr int shiftRoom = 30;
// Scaling the widest card (500) by 1.02 adds 5 on each side, which fits within these 6.
constexpr int growRoom = 6;
} // namespace

FeatureCard::FeatureCard(const QString& icon, NamedColor iconColor, const QString& title,
                         const QString& description, QWidget* parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_iconColor(iconColor)
    , m_title(title)
    , m_description(description)
    , m_hoverAnimation(new QVariantAnimation(this)) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // 500 + 30 + 2 × 6 = 542, so the card itself is never wider than 500.
    setMaximumWidth(maxCardWidth + shiftRoom + 2 * growRoom);
    m_hoverAnimation->setDuration(300);
    m_hoverAnimation->setEasingCurve(QEasingCurve(QEasingCurve::OutBack));
    connect(m_hoverAnimation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) {
                m_scale = value.toReal();
                update();
            });
}

void FeatureCard::setReveal(qreal reveal) {
    m_reveal = reveal;
    update();
}

QRectF FeatureCard::cardRect() const {
    // In a 542-wide widget the card runs from x = 36 to x = 536; the 30 on the left is where a
    // part-revealed card is drawn.
    return QRectF(rect()).adjusted(shiftRoom + growRoom, growRoom, -growRoom, -growRoom);
}

QStringList FeatureCard::descriptionLines(int width) const {
    const QFont font = textFont(TextStyle::subheadline);
    const QFontMetricsF metrics(font);
    QTextLayout layout(m_description, font);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // QTextLayout chooses where the first line wraps. For the second line, everything left is
        // whitespace-simplified and elided, so there are never more than two lines.
        if (lines.size() == 1) {
            // The second line takes the rest, cut to fit.
            const QString rest = m_description.mid(line.textStart()).simplified();
            lines.append(metrics.elidedText(rest, Qt::ElideRight, width));
            break;
        }
        lines.append(m_description.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

int FeatureCard::heightForWidth(int width) const {
    // For width 542 this gives 542 − 30 − 12 − 40 − 56 − 16 = 388. Below that, qMax keeps the
    // width passed on at least 40.
    const int textWidth = width - shiftRoom - 2 * growRoom - 2 * padding - badge - gap;
    const QFontMetrics title(textFont(TextStyle::headline));
    const QFontMetrics body(textFont(TextStyle::subheadline));
    const int textHeight =
        title.height() + 4 + int(descriptionLines(qMax(40, textWidth)).size()) * body.lineSpacing();
    return qMax(badge, textHeight) + 2 * padding + 2 * growRoom;
}

QSize FeatureCard::sizeHint() const {
    const int width = maxCardWidth + shiftRoom + 2 * growRoom;
    return {width, heightForWidth(width)};
}

void FeatureCard::paintEvent(QPaintEvent*) {
    if (m_reveal <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Opacity is clamped, but the shift below uses the raw reveal value.
    painter.setOpacity(qBound(0.0, m_reveal, 1.0));
    QRectF card = cardRect();
    // A reveal of 0.5 moves the card 15 to the left, into shiftRoom. The scale is then applied
    // about the card's centre so it grows evenly on every side.
    painter.translate(-shiftRoom * (1 - m_reveal), 0);
    painter.translate(card.center());
    painter.scale(m_scale, m_scale);
    painter.translate(-card.center());

    const QPalette pal = palette();
    paintGlass(painter, roundedPath(card, 16), pal);

    const QColor color = resolveColor(m_iconColor, pal);
    SymbolTileLook look;
    look.symbol = m_icon;
    look.symbolSize = 24;
    look.symbolBrush = QBrush(color);
    look.fill = QBrush(withOpacity(color, 0.15));
    const QRectF badgeRect(card.left() + padding, card.center().y() - badge / 2.0, badge, badge);
    paintSymbolTile(painter, badgeRect, look);

    const qreal textLeft = badgeRect.right() + gap;
    const int textWidth = int(card.right() - padding - textLeft);
    const QFont titleFont = textFont(TextStyle::headline);
    const QFont bodyFont = textFont(TextStyle::subheadline);
    const QStringList lines = descriptionLines(textWidth);
    const QFontMetricsF titleMetrics(titleFont);
    const QFontMetricsF bodyMetrics(bodyFont);
    const qreal blockHeight = titleMetrics.height() + 4 + lines.size() * bodyMetrics.lineSpacing();
    // The title and description together are centred vertically on the card, like the badge.
    qreal y = card.center().y() - blockHeight / 2;
    painter.setFont(titleFont);
    painter.setPen(resolveColor(NamedColor::primary, pal));
    painter.drawText(QRectF(textLeft, y, textWidth, titleMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     titleMetrics.elidedText(m_title, Qt::ElideRight, textWidth));
    y += titleMetrics.height() + 4;
    painter.setFont(bodyFont);
    painter.setPen(resolveColor(NamedColor::secondary, pal));
    for (const QString& line : lines) {
        painter.drawText(QRectF(textLeft, y, textWidth, bodyMetrics.lineSpacing()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line);
        y += bodyMetrics.lineSpacing();
    }
}

void FeatureCard::setHovered(bool hovered) {
    if (hovered == m_hovered)
        return;
    m_hovered = hovered;
    // Restarting from the current m_scale lets a hover that reverses mid-animation continue from
    // the present size without a jump.
    m_hoverAnimation->stop();
    m_hoverAnimation->setStartValue(m_scale);
    m_hoverAnimation->setEndValue(hovered ? 1.02 : 1.0);
    motion::start(m_hoverAnimation);
}

void FeatureCard::enterEvent(QEnterEvent* event) {
    setHovered(true);
    QWidget::enterEvent(event);
}

void FeatureCard::leaveEvent(QEvent* event) {
    setHovered(false);
    QWidget::leaveEvent(event);
}
