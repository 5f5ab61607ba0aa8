#pragma once

#include "platform/named_color.h"

#include <QFont>
#include <QWidget>

#include <optional>

// How a badge is drawn. The default is white text on a solid capsule; the
// inspector's badges are coloured text on glass tinted with the same colour.
struct BadgeLook {
    NamedColor textColor = NamedColor::white;
    NamedColor fill = NamedColor::accent;
    qreal fillOpacity = 1.0;
    // Lays the fill over the regular glass material.
    bool glass = false;
    // None keeps the badge's own small medium-weight font.
    std::optional<QFont> font;
    int horizontalPadding = 5;
    int verticalPadding = 2;

    bool operator==(const BadgeLook&) const = default;
};

// A small capsule of text ("Active"). Its text is its accessible name and,
// while the badge is too narrow for it, its tooltip, unless the owner gave it
// one of its own.
class Badge : public QWidget {
    Q_OBJECT
public:
    explicit Badge(const QString& text, NamedColor fill = NamedColor::accent,
                   QWidget* parent = nullptr);
    Badge(const QString& text, const BadgeLook& look, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    NamedColor fill() const { return m_look.fill; }
    const BadgeLook& look() const { return m_look; }
    void setLook(const BadgeLook& look);

    QSize sizeHint() const override;
    // A badge whose horizontal policy is not Fixed may narrow below its text,
    // which is then cut with an ellipsis (values read from files).
    QSize minimumSizeHint() const override;
    // Whether the text is cut at the current width.
    bool isCut() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect textRect() const;
    void refreshWholeText();

    QString m_text;
    BadgeLook m_look;
    // The tooltip this badge set itself, to tell it from one its owner set.
    QString m_wholeTextTip;
};
