#pragma once

#include "platform/named_color.h"

#include <QFont>
#include <QWidget>

#include <optional>

// A number or a short text in a capsule: on glass, optionally tinted with a
// colour (the pane's counts), or on a flat wash of a colour (a group's count,
// the "Disabled" mark).
class CountBadge : public QWidget {
    Q_OBJECT
public:
    enum class Fill { glass, wash };

    CountBadge(const QFont& font, NamedColor textColor, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    // Glass, tinted with `color` at `opacity` when one is given, or a flat wash of it.
    void setFill(Fill fill, std::optional<NamedColor> color = std::nullopt, qreal opacity = 0);
    void setPadding(int horizontal, int vertical);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    NamedColor m_textColor;
    Fill m_fill = Fill::glass;
    std::optional<NamedColor> m_color;
    qreal m_opacity = 0;
    int m_horizontal = 8;
    int m_vertical = 4;
};
