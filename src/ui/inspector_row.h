#pragma once

#include "platform/named_color.h"

#include <QWidget>

class ElidedLabel;

// A label and its value on one row: the label small and faint at the leading
// edge, the value at the trailing edge, wrapped onto at most two lines. The
// value takes the room the label leaves; a label too long for its share of
// the row is cut with an ellipsis, whole in its tooltip.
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

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // How wide the label is in a row `width` wide: as wide as its text, but
    // never so wide that the value gets less than its own width or half the
    // row, whichever is less; the value takes the rest.
    int labelWidth(int width) const;
    void placeParts();

    ElidedLabel* m_label = nullptr;
    ElidedLabel* m_value = nullptr;
    bool m_isMonospaced = false;
};
