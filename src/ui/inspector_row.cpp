#include "ui/inspector_row.h"

#include "ui/elided_label.h"
#include "ui/labels.h"
#include "ui/type_scale.h"

#include <QHBoxLayout>
#include <QLabel>

InspectorRow::InspectorRow(const QString& label, const QString& value, NamedColor valueColor,
                           bool isMonospaced, QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    m_label = makeLabel(label, textFont(TextStyle::caption), NamedColor::tertiary, this);
    m_label->setMinimumWidth(60);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    row->addWidget(m_label, 0, Qt::AlignTop);
    row->addStretch(1);
    m_value = new ElidedLabel(value, this);
    m_value->setMaximumLines(2);
    m_value->setAlignment(Qt::AlignRight | Qt::AlignTop);
    m_value->setColor(valueColor);
    row->addWidget(m_value, 1, Qt::AlignTop);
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
    setLabelText(m_label, label);
}

void InspectorRow::setValue(const QString& value, NamedColor color) {
    m_value->setText(value);
    m_value->setColor(color);
}

void InspectorRow::setMonospaced(bool isMonospaced) {
    if (isMonospaced == m_isMonospaced)
        return;
    m_isMonospaced = isMonospaced;
    m_value->setFont(isMonospaced ? monospacedFont(10) : textFont(TextStyle::caption));
}
