/*
 * Draws a capsule: a clear glass pill, the label in the tertiary colour at the left, then the
 * value in a bold caption font coloured by its status. sizeHint measures the two texts in the same
 * fonts that paintEvent draws them in, so the capsule is exactly as wide as its texts plus
 * padding. setValue calls updateGeometry, so a layout asks for that width again after each change.
 */
#include "ui/stat_badge.h"

#include "ui/glass.h"
#include "ui/named_colors.h"
#include "ui/type_scale.h"

#include <QFontMetrics>
#include <QPainter>

namespace {
constexpr int kPadX = 8;
constexpr int kPadY = 4;
constexpr int kGap = 4;

QFont labelFont() {
    return textFont(TextStyle::caption);
}
QFont valueFont() {
    return textFont(TextStyle::caption, QFont::Bold);
}
} // namespace

// A value outside the three enumerators falls back to secondary.
NamedColor StatBadge::valueColor(Status status) {
    switch (status) {
    case Status::ok:
        return NamedColor::secondary;
    case Status::warning:
        return NamedColor::orange;
    case Status::error:
        return NamedColor::red;
    }
    return NamedColor::secondary;
}

StatBadge::StatBadge(const QString& label, const QString& value, Status status, QWidget* parent)
    : QWidget(parent)
    , m_label(label)
    , m_value(value)
    , m_status(status) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void StatBadge::setValue(const QString& value, Status status) {
    if (value == m_value && status == m_status)
        return;
    m_value = value;
    m_status = status;
    updateGeometry();
    update();
}

// For example, a label 40 px wide and a value 20 px wide give 8 + 40 + 4 + 20 + 8 = 80 px.
QSize StatBadge::sizeHint() const {
    const QFontMetrics lm(labelFont());
    const QFontMetrics vm(valueFont());
    return QSize(lm.horizontalAdvance(m_label) + kGap + vm.horizontalAdvance(m_value) + 2 * kPadX,
                 std::max(lm.height(), vm.height()) + 2 * kPadY);
}

void StatBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A radius of half the height rounds both ends into semicircles.
    paintGlass(painter, insetRoundedPath(rect(), height() / 2.0), palette(), GlassStyle::clear);
    const QFontMetrics lm(labelFont());
    painter.setFont(labelFont());
    painter.setPen(resolveColor(NamedColor::tertiary, palette()));
    painter.drawText(QRect(kPadX, 0, lm.horizontalAdvance(m_label), height()), Qt::AlignVCenter,
                     m_label);
    // The value starts where the label ends plus the gap, the same sum sizeHint uses.
    const int x = kPadX + lm.horizontalAdvance(m_label) + kGap;
    painter.setFont(valueFont());
    painter.setPen(resolveColor(valueColor(m_status), palette()));
    painter.drawText(QRect(x, 0, width() - x, height()), Qt::AlignVCenter, m_value);
}
