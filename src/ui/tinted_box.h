#pragma once

#include "platform/named_color.h"

#include <QWidget>

// A rounded rectangle filled with a named colour at an opacity: the faint
// backgrounds of the inspector's rows, blocks and tiles. Its children lie on it.
class TintedBox : public QWidget {
    Q_OBJECT
public:
    TintedBox(NamedColor fill, qreal opacity, qreal cornerRadius, QWidget* parent = nullptr);

    NamedColor fill() const { return m_fill; }
    void setFill(NamedColor fill, qreal opacity);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    NamedColor m_fill;
    qreal m_opacity;
    qreal m_radius;
};
