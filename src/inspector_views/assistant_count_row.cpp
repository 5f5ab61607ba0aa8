/*
 * A horizontal row holding a caption label and an elided value label. The setters write straight
 * through to those two labels and the getters read them back, so the widget keeps no state of its
 * own.
 */
#include "inspector_views/assistant_count_row.h"

#include "ui/elided_label.h"
#include "ui/labels.h"
#include "ui/type_scale.h"

#include <QHBoxLayout>
#include <QLabel>

AssistantCountRow::AssistantCountRow(const QString& label, NamedColor valueColor, QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    m_label = makeLabel(label, textFont(TextStyle::caption), NamedColor::primary, this);
    row->addWidget(m_label, 0, Qt::AlignVCenter);
    // The value takes the rest of the row, drawn at its trailing edge.
    m_value = new ElidedLabel(QString(), this);
    m_value->setFont(textFont(TextStyle::caption));
    m_value->setColor(valueColor);
    m_value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // An Ignored width with stretch 1 gives the value whatever the label leaves, so a long value
    // is elided instead of widening the row.
    m_value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    row->addWidget(m_value, 1, Qt::AlignVCenter);
}

QString AssistantCountRow::label() const {
    return m_label->text();
}

QString AssistantCountRow::value() const {
    return m_value->text();
}

NamedColor AssistantCountRow::valueColor() const {
    return m_value->color();
}

void AssistantCountRow::setLabel(const QString& label) {
    setLabelText(m_label, label);
}

void AssistantCountRow::setValue(const QString& value, NamedColor color) {
    m_value->setText(value);
    m_value->setColor(color);
}

void AssistantCountRow::setCount(qint64 count, NamedColor color) {
    // Counts are shown as plain decimal numbers.
    setValue(QString::number(count), color);
}

void AssistantCountRow::setValueFont(const QFont& font) {
    m_value->setFont(font);
}
