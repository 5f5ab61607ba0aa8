#pragma once

#include "ui/badge.h"

// The inspector's tinted badge: the text in its colour on glass tinted with the
// same colour at 30 %. Also draws the inspector's count and value capsules
// through its looks.
class InspectorBadge : public Badge {
    Q_OBJECT
public:
    enum class BadgeSize { small, regular };

    InspectorBadge(const QString& text, NamedColor color, BadgeSize size = BadgeSize::small,
                   QWidget* parent = nullptr);

    void setColor(NamedColor color);
    NamedColor color() const { return look().textColor; }

    // small: caption 2 medium, padded 6 by 3; regular: caption semibold, 10 by 5.
    static BadgeLook lookFor(NamedColor color, BadgeSize size);
    // A value capsule: the text in `color` and the given font on glass tinted
    // with `color` (a model name, a permission mode).
    static BadgeLook tinted(NamedColor color, const QFont& font, int horizontalPadding,
                            int verticalPadding, qreal tintOpacity = 0.3);
    // The count beside a card title: secondary text on a faint secondary capsule.
    static BadgeLook count();

private:
    BadgeSize m_size;
};
