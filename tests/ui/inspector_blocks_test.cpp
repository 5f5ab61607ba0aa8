/*
 * Checks the inspector's small widgets through their own accessors: how ElidedLabel wraps and cuts
 * a long path within a line limit, and the colors, paddings, texts and size policies that the
 * badges, section header, stat items, row and card take from their constructors and setters. The
 * last case grabs a tall outlined card whole and in parts. Each part must match the same region of
 * the whole image pixel for pixel.
 */
#include "ui/badge.h"
#include "ui/elided_label.h"
#include "ui/inspector_badge.h"
#include "ui/inspector_card.h"
#include "ui/inspector_row.h"
#include "ui/inspector_section_header.h"
#include "ui/stat_item.h"
#include "ui/type_scale.h"

#include <gtest/gtest.h>

#include <QLabel>

namespace {

TEST(ElidedLabel, WrapsOntoItsLineLimitAndCutsWhereAsked) {
    // The text is 30 × 8 + 6 = 246 monospaced characters, far more than two lines of 150 pixels
    // hold, so both elide modes must cut it.
    const QString text = QString("segment/").repeated(30) + "end.md";
    ElidedLabel label(text);
    label.setFont(monospacedFont(10));
    label.setMaximumLines(2);
    const int width = 150;

    const QStringList right = label.displayedLines(width);
    ASSERT_EQ(right.size(), 2);
    EXPECT_TRUE(text.startsWith(right.first()));
    EXPECT_TRUE(right.last().endsWith(u'…'));

    label.setElideMode(Qt::ElideMiddle);
    const QStringList middle = label.displayedLines(width);
    ASSERT_EQ(middle.size(), 2);
    const QString shown = middle.join(QString());
    EXPECT_TRUE(shown.startsWith("segment/"));
    EXPECT_TRUE(shown.endsWith("end.md"));
    EXPECT_TRUE(shown.contains(u'…'));

    // A short text is shown whole on one line, and the height follows.
    label.setText("short.md");
    EXPECT_EQ(label.displayedLines(width), QStringList{"short.md"});
    // The height is one line spacing per displayed line, so it doubles when the long text comes
    // back, held to the two-line limit.
    EXPECT_EQ(label.heightForWidth(width), label.fontMetrics().lineSpacing());
    label.setText(text);
    EXPECT_EQ(label.heightForWidth(width), 2 * label.fontMetrics().lineSpacing());
}

TEST(InspectorBlocks, LooksFollowTheirSettings) {
    InspectorBadge small("hooks", NamedColor::cyan);
    InspectorBadge regular("Project", NamedColor::green, InspectorBadge::BadgeSize::regular);
    EXPECT_EQ(small.look().textColor, NamedColor::cyan);
    EXPECT_EQ(small.look().fill, NamedColor::cyan);
    EXPECT_DOUBLE_EQ(small.look().fillOpacity, 0.3);
    EXPECT_EQ(small.look().horizontalPadding, 6);
    EXPECT_EQ(regular.look().horizontalPadding, 10);
    EXPECT_EQ(regular.look().verticalPadding, 5);
    regular.setColor(NamedColor::orange);
    EXPECT_EQ(regular.color(), NamedColor::orange);

    // A value badge from a file may narrow; a fixed one keeps its text whole.
    Badge value(QString(200, u'x'),
                InspectorBadge::tinted(NamedColor::purple, monospacedFont(10), 8, 4));
    // By default the minimum hint equals the full hint, so 200 characters keep their whole width.
    // Under a Maximum horizontal policy the minimum falls below 60 and the badge can narrow.
    EXPECT_EQ(value.minimumSizeHint(), value.sizeHint());
    value.setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    EXPECT_LT(value.minimumSizeHint().width(), 60);

    InspectorSectionHeader header("Top-Level Keys");
    // The header shows its title upper-cased and as plain text.
    EXPECT_EQ(header.text(), "TOP-LEVEL KEYS");
    EXPECT_EQ(header.textFormat(), Qt::PlainText);

    StatItem measured("Lines", "text.alignleft", StatItem::Look::measured);
    measured.setValue("512", NamedColor::red);
    measured.setLimit(QString("500"));
    EXPECT_EQ(measured.value(), "512");
    EXPECT_EQ(measured.valueColor(), NamedColor::red);
    EXPECT_EQ(measured.limit(), QString("500"));
    StatItem tile("Links", "link");
    tile.setValue(42);
    // An integer value shows as its decimal text, and the default look expands horizontally.
    EXPECT_EQ(tile.value(), "42");
    EXPECT_EQ(tile.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);

    InspectorRow row("name", "<b>x</b>", NamedColor::secondary, true);
    // The value keeps its markup exactly as given.
    EXPECT_EQ(row.value(), "<b>x</b>");
    EXPECT_EQ(row.valueLabel()->maximumLines(), 2);

    InspectorCard card("Validation", "checkmark.seal");
    auto* accessory = new QLabel("1");
    card.setHeaderAccessory(accessory);
    EXPECT_EQ(card.headerAccessory(), accessory);
    card.setSystemImage("exclamationmark.triangle");
    EXPECT_EQ(card.systemImage(), "exclamationmark.triangle");
    // A plain card uses the clear glass style.
    EXPECT_EQ(InspectorCard("Hooks", "bolt.fill", InspectorCard::Look::plain).glassStyle(),
              GlassStyle::clear);
}

} // namespace

// A card around a long list draws only the part of its outline near what is
// exposed; each part of it must still look as it does when the card is drawn
// whole: its rounded ends, its edges and its fill.
TEST(InspectorBlocks, ATallCardLooksTheSameDrawnInParts) {
    InspectorCard card(QStringLiteral("Sections"), QStringLiteral("list.bullet"));
    card.setOutline(QColor(200, 40, 40), 2);
    card.resize(240, 2400);
    const QImage whole = card.grab().toImage();
    for (const QRect& part : {QRect(0, 0, 240, 120), QRect(0, 1100, 240, 200),
                              QRect(0, 2300, 240, 100), QRect(30, 1500, 60, 30)}) {
        SCOPED_TRACE(part.y());
        // The parts cover the top end, the middle edges, the bottom end (2300 + 100 reaches the
        // card's 2400 height) and an inner patch with no edge in it. The trace names each part by
        // its y.
        EXPECT_EQ(card.grab(part).toImage(), whole.copy(part));
    }
}
