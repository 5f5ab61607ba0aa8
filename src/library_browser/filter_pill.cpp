/*
 * Paints a kind's filter pill: its short label and, for a positive count, the count after it in a
 * monospaced-digit caption font. A selected pill sits on tinted glass; an unselected one on clear
 * glass at half opacity. sizeHint measures the same two pieces with the same padding and spacing
 * that paintEvent draws, so the two must change together. setCount relayouts and repaints;
 * setSelected only repaints, since selection does not change the size.
 */
#include "library_browser/filter_pill.h"

#include "ui/glass.h"
#include "ui/named_colors.h"
#include "ui/type_scale.h"

#include <QPainter>

namespace {

const int horizontalPadding = 10;
const int verticalPadding = 6;
const int spacing = 4;

QFont countFont() {
    // Monospaced digits give every digit the same width, so counts of equal length keep the pill's
    // width steady.
    return monospacedDigitFont(textFont(TextStyle::caption));
}

} // namespace

FilterPill::FilterPill(SkillType type, QWidget* parent)
    : QAbstractButton(parent)
    , m_type(type) {
    setFont(textFont(TextStyle::caption, QFont::Medium));
    setToolTip(skillTypeName(type));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void FilterPill::setCount(int count) {
    if (m_count == count)
        return;
    m_count = count;
    updateGeometry();
    update();
}

void FilterPill::setSelected(bool selected) {
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

QString FilterPill::labelText() const {
    const QString label = skillTypePillLabel(m_type);
    // A count of zero or below drops the number, just as sizeHint and paintEvent do.
    return m_count > 0 ? label + u' ' + QString::number(m_count) : label;
}

QSize FilterPill::sizeHint() const {
    // The label is measured in the pill's medium caption font and the count in countFont,
    // separately, because they are drawn in different fonts.
    int width = fontMetrics().horizontalAdvance(skillTypePillLabel(m_type));
    if (m_count > 0)
        width += spacing + QFontMetrics(countFont()).horizontalAdvance(QString::number(m_count));
    return {width + 2 * horizontalPadding, fontMetrics().height() + 2 * verticalPadding};
}

void FilterPill::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The opacity applies to everything painted after it, both the glass and the text.
    painter.setOpacity(m_selected ? 1.0 : 0.5);
    const QPainterPath shape = capsulePath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    if (m_selected)
        paintGlass(painter, shape, palette(), GlassStyle::regular,
                   withOpacity(resolveColor(skillTypeIconColor(m_type), palette()), 0.85));
    else
        paintGlass(painter, shape, palette(), GlassStyle::clear);

    // White on the tinted glass, the palette's primary colour on clear glass.
    const QColor text =
        m_selected ? QColor(Qt::white) : resolveColor(NamedColor::primary, palette());
    painter.setPen(text);
    QRect area = rect().adjusted(horizontalPadding, 0, -horizontalPadding, 0);
    const QString label = skillTypePillLabel(m_type);
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, label);
    if (m_count > 0) {
        // The count starts at the end of the label's advance, measured in the widget font the
        // label was drawn in, plus spacing. The font is switched only after that.
        area.setLeft(area.left() + fontMetrics().horizontalAdvance(label) + spacing);
        painter.setFont(countFont());
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         QString::number(m_count));
    }
}
