/*
 * Places a label and a value side by side by hand, without a layout. labelWidth splits a given
 * width between the two parts. sizeHint, heightForWidth and placeParts all use that split, so the
 * reported height matches how the value actually wraps. Every setter that changes text or font
 * calls updateGeometry and placeParts, and so does a LayoutRequest from a child.
 */
#include "ui/inspector_row.h"

#include "ui/elided_label.h"
#include "ui/type_scale.h"

#include <QEvent>

#include <algorithm>

namespace {
constexpr int minimumLabelWidth = 60;
constexpr int spacing = 12;
} // namespace

InspectorRow::InspectorRow(const QString& label, const QString& value, NamedColor valueColor,
                           bool isMonospaced, QWidget* parent)
    : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_label = new ElidedLabel(label, this);
    m_label->setFont(textFont(TextStyle::caption));
    m_label->setColor(NamedColor::tertiary);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_value = new ElidedLabel(value, this);
    m_value->setMaximumLines(2);
    m_value->setAlignment(Qt::AlignRight | Qt::AlignTop);
    m_value->setColor(valueColor);
    // Storing the opposite value makes setMonospaced pass its early return, so the value font is
    // always set once here.
    m_isMonospaced = !isMonospaced;
    setMonospaced(isMonospaced);
}

QString InspectorRow::label() const {
    return m_label->text();
}

QString InspectorRow::value() const {
    return m_value->text();
}

NamedColor InspectorRow::valueColor() const {
    return m_value->color();
}

void InspectorRow::setLabel(const QString& label) {
    if (label == m_label->text())
        return;
    m_label->setText(label);
    updateGeometry();
    placeParts();
}

void InspectorRow::setValue(const QString& value, NamedColor color) {
    // The colour is applied before the text is compared, so a colour change takes effect even when
    // the text is the same.
    m_value->setColor(color);
    if (value == m_value->text())
        return;
    m_value->setText(value);
    updateGeometry();
    placeParts();
}

void InspectorRow::setMonospaced(bool isMonospaced) {
    if (isMonospaced == m_isMonospaced)
        return;
    m_isMonospaced = isMonospaced;
    m_value->setFont(isMonospaced ? monospacedFont(10) : textFont(TextStyle::caption));
    updateGeometry();
    placeParts();
}

// Example for a 300-wide row, where the room is 288: a label wanting 200 beside a value wanting
// 100 leaves the value its 100, so the label gets 188. If the value wants 250, it keeps only half
// the room, 144, and the label gets 144. The result never drops below 60, even in a narrower row.
int InspectorRow::labelWidth(int width) const {
    const int room = std::max(0, width - spacing);
    const int text = std::max(minimumLabelWidth, m_label->sizeHint().width());
    const int valueKeeps = std::min(m_value->sizeHint().width(), room / 2);
    return std::max(minimumLabelWidth, std::min(text, room - valueKeeps));
}

QSize InspectorRow::sizeHint() const {
    // The natural size gives both parts their own widths, with the height of the value wrapped at
    // its width.
    const int label = std::max(minimumLabelWidth, m_label->sizeHint().width());
    const int value = m_value->sizeHint().width();
    return {label + spacing + value,
            std::max(m_label->sizeHint().height(), m_value->heightForWidth(value))};
}

QSize InspectorRow::minimumSizeHint() const {
    return {minimumLabelWidth + spacing + m_value->minimumSizeHint().width(),
            m_label->sizeHint().height()};
}

int InspectorRow::heightForWidth(int width) const {
    const int value = std::max(0, width - spacing - labelWidth(width));
    return std::max(m_label->sizeHint().height(), m_value->heightForWidth(value));
}

void InspectorRow::placeParts() {
    const int label = labelWidth(width());
    const int value = std::max(0, width() - spacing - label);
    m_label->setGeometry(0, 0, label, m_label->sizeHint().height());
    // The value starts after the label and the spacing, and its height comes from wrapping at the
    // width it was given.
    m_value->setGeometry(label + spacing, 0, value, m_value->heightForWidth(value));
}

bool InspectorRow::event(QEvent* event) {
    // A part whose font or text changed asks for room again.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        placeParts();
    }
    return QWidget::event(event);
}

void InspectorRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeParts();
}
