#pragma once

#include "platform/named_color.h"

#include <QWidget>

class ElidedLabel;
class QLabel;

// A label and its value on one row: the label small and faint at the leading
// edge, the value at the trailing edge, wrapped onto at most two lines.
class InspectorRow : public QWidget {
    Q_OBJECT
public:
    InspectorRow(const QString& label, const QString& value,
                 NamedColor valueColor = NamedColor::secondary, bool isMonospaced = false,
                 QWidget* parent = nullptr);

    QString label() const;
    QString value() const;
    NamedColor valueColor() const;
    void setLabel(const QString& label);
    void setValue(const QString& value, NamedColor color);
    void setMonospaced(bool isMonospaced);
    ElidedLabel* valueLabel() const { return m_value; }

private:
    QLabel* m_label = nullptr;
    ElidedLabel* m_value = nullptr;
    bool m_isMonospaced = false;
};
