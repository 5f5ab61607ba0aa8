#pragma once

#include "platform/named_color.h"

#include <QFont>
#include <QWidget>

class ElidedLabel;
class QLabel;

// A label at the leading edge and its value at the trailing edge, both small:
// the count rows ("Sections" 4) and the value rows ("Always Apply" Yes) of the
// assistant inspectors. The value is plain text cut to one line.
class AssistantCountRow : public QWidget {
    Q_OBJECT
public:
    AssistantCountRow(const QString& label, NamedColor valueColor, QWidget* parent = nullptr);

    QString label() const;
    QString value() const;
    NamedColor valueColor() const;
    void setLabel(const QString& label);
    // Touches the value only when its text or colour changed.
    void setValue(const QString& value, NamedColor color);
    void setCount(qint64 count, NamedColor color);
    void setValueFont(const QFont& font);
    ElidedLabel* valueLabel() const { return m_value; }

private:
    QLabel* m_label = nullptr;
    ElidedLabel* m_value = nullptr;
};
