#pragma once

#include "platform/named_color.h"

#include "ui/painted_button.h"

#include <optional>

// A capsule-shaped button with a text and an optional symbol: on glass (the
// onboarding's Back, Next and Skip), prominent on a coloured gradient with a
// soft shadow (Add Your First Project, Choose Folder...), or plain.
class CapsuleButton : public PaintedButton {
    Q_OBJECT
    Q_PROPERTY(qreal scale READ scale WRITE setScale)
public:
    enum class Look { glass, clearGlass, prominent, plain };
    enum class SymbolPlacement { leading, trailing };

    explicit CapsuleButton(const QString& text, const QString& symbol = QString(),
                           QWidget* parent = nullptr);

    void setLook(Look look);
    Look look() const { return m_look; }
    void setSymbol(const QString& symbol, SymbolPlacement placement = SymbolPlacement::leading);
    QString symbol() const { return m_symbol; }
    void setSymbolSize(int size);
    void setTextColor(NamedColor color);
    // The gradient of the prominent look runs from this colour to the same at 80 %.
    void setFillColor(NamedColor color);
    // A wash of a colour over the background (a selected pill); none by default.
    void setTint(std::optional<NamedColor> color, qreal opacity = 0.2);
    // A one-pixel edge in a colour at an opacity; none by default.
    void setOutline(std::optional<NamedColor> color, qreal opacity = 1.0);
    void setPadding(int horizontal, int vertical);
    void setSpacing(int spacing);

    // Drawn scaled about the centre (the pulse of the add-project button).
    qreal scale() const { return m_scale; }
    void setScale(qreal scale);

    // Draws nothing and takes no clicks or focus, keeping its place in the layout.
    bool isConcealed() const { return m_concealed; }
    void setConcealed(bool concealed);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int outerMargin() const;

    Look m_look = Look::glass;
    QString m_symbol;
    SymbolPlacement m_placement = SymbolPlacement::leading;
    int m_symbolSize = 14;
    NamedColor m_textColor = NamedColor::primary;
    NamedColor m_fillColor = NamedColor::blue;
    std::optional<NamedColor> m_tint;
    qreal m_tintOpacity = 0.2;
    std::optional<NamedColor> m_outline;
    qreal m_outlineOpacity = 1.0;
    int m_horizontalPadding = 20;
    int m_verticalPadding = 12;
    int m_spacing = 6;
    qreal m_scale = 1.0;
    bool m_concealed = false;
};
