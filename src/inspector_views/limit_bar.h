#pragma once

#include "platform/named_color.h"

#include <QWidget>

// A thin bar filled from the leading edge by a fraction (0 to 1) in a status
// colour, over a faint grey track.
class LimitBar : public QWidget {
    Q_OBJECT
public:
    explicit LimitBar(QWidget* parent = nullptr);

    double fraction() const { return m_fraction; }
    NamedColor color() const { return m_color; }
    // Repaints only on a change.
    void set(double fraction, NamedColor color);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_fraction = 0;
    NamedColor m_color = NamedColor::green;
};
