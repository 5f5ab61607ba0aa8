#pragma once

#include "platform/named_color.h"

#include <QFont>
#include <QWidget>

#include <optional>

class ElidedLabel;
class QLabel;
class QVBoxLayout;

// A small faint heading above a value read from the file ("Description",
// "Lint Command", "applyTo"): the value is plain text wrapped onto as many
// lines as it needs up to inspectorwidgets::wrappedFileTextLines, optionally
// on a box tinted with a colour.
class AssistantValueBlock : public QWidget {
    Q_OBJECT
public:
    AssistantValueBlock(const QString& heading, const QFont& valueFont, NamedColor valueColor,
                        QWidget* parent = nullptr);

    QString heading() const;
    QString value() const;
    void setValue(const QString& value);
    // Lays the value on a rounded box of `color` at 10 %, padded 8.
    void setBoxColor(NamedColor color);
    void setSpacing(int spacing);
    ElidedLabel* valueLabel() const { return m_value; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_heading = nullptr;
    ElidedLabel* m_value = nullptr;
    QVBoxLayout* m_box = nullptr;
    std::optional<NamedColor> m_boxColor;
};
