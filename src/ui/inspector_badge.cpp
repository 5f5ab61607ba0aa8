/*
 * Builds badge looks for the inspector. The size chosen at construction is kept so setColor can
 * rebuild the look in the new colour at the same size. tinted makes a glass badge whose text and
 * fill share one colour, the fill at the given opacity.
 */
#include "ui/inspector_badge.h"

#include "ui/type_scale.h"

InspectorBadge::InspectorBadge(const QString& text, NamedColor color, BadgeSize size,
                               QWidget* parent)
    : Badge(text, lookFor(color, size), parent)
    , m_size(size) {}

void InspectorBadge::setColor(NamedColor color) {
    setLook(lookFor(color, m_size));
}

BadgeLook InspectorBadge::lookFor(NamedColor color, BadgeSize size) {
    if (size == BadgeSize::small)
        return tinted(color, textFont(TextStyle::caption2, QFont::Medium), 6, 3);
    return tinted(color, textFont(TextStyle::caption, QFont::DemiBold), 10, 5);
}

BadgeLook InspectorBadge::tinted(NamedColor color, const QFont& font, int horizontalPadding,
                                 int verticalPadding, qreal tintOpacity) {
    BadgeLook look;
    look.textColor = color;
    look.fill = color;
    look.fillOpacity = tintOpacity;
    look.glass = true;
    look.font = font;
    look.horizontalPadding = horizontalPadding;
    look.verticalPadding = verticalPadding;
    return look;
}

// A fixed secondary colour at 0.15 opacity with 6 by 2 padding; glass is not set here, so it keeps
// BadgeLook's default.
BadgeLook InspectorBadge::count() {
    BadgeLook look;
    look.textColor = NamedColor::secondary;
    look.fill = NamedColor::secondary;
    look.fillOpacity = 0.15;
    look.font = textFont(TextStyle::caption, QFont::Medium);
    look.horizontalPadding = 6;
    look.verticalPadding = 2;
    return look;
}
