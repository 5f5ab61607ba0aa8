#pragma once

#include "platform/named_color.h"

#include <QWidget>

// A small capsule of text on a solid colour ("Active").
class Badge : public QWidget {
    Q_OBJECT
public:
    explicit Badge(const QString& text, NamedColor fill = NamedColor::accent,
                   QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    NamedColor fill() const { return m_fill; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    NamedColor m_fill;
};
