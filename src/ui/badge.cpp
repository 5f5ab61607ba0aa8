#include "ui/badge.h"

#include "ui/glass.h"
#include "ui/named_colors.h"
#include "ui/type_scale.h"

#include <QPainter>

namespace {
constexpr int horizontalPadding = 5;
constexpr int verticalPadding = 2;
} // namespace

Badge::Badge(const QString& text, NamedColor fill, QWidget* parent)
    : QWidget(parent)
    , m_text(text)
    , m_fill(fill) {
    QFont badgeFont = font();
    badgeFont.setPixelSize(9);
    badgeFont.setWeight(QFont::Medium);
    setFont(badgeFont);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void Badge::setText(const QString& text) {
    m_text = text;
    updateGeometry();
    update();
}

QSize Badge::sizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    return {metrics.horizontalAdvance(m_text) + 2 * horizontalPadding,
            metrics.height() + 2 * verticalPadding};
}

void Badge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(capsulePath(QRectF(rect())), resolveColor(m_fill, palette()));
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_text);
}
