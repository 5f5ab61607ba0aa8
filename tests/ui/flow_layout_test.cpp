/*
 * Checks FlowLayout's placement two ways: the static arrange function against a table of item
 * sizes, widths and spacings, and a live layout of fixed-size widgets on a shown host. Items run
 * left to right with the spacing between them. An item goes to a new row, below the tallest item
 * of the row before, once it would end past the width. A width of -1 never wraps.
 */
#include "ui/flow_layout.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace {

// One table case: the item sizes given to arrange, the row width (-1 for none), the spacing, the
// frame expected for each item in order, and the size of all of them together.
struct FlowCase {
    const char* name;
    QList<QSize> items;
    int width;
    int spacing;
    QList<QRect> frames;
    QSize size;
};

class FlowArrangementTest : public ::testing::TestWithParam<FlowCase> {};

TEST_P(FlowArrangementTest, PlacesItems) {
    const FlowCase& c = GetParam();
    const FlowLayout::Arrangement a = FlowLayout::arrange(c.items, c.width, c.spacing);
    EXPECT_EQ(a.frames, c.frames);
    EXPECT_EQ(a.size, c.size);
}

// For wraps_below_tallest: 60 + 6 + 30 = 96 fits in 100, but the third item would end at 102 + 40
// = 142, so it goes to y = 20 + 6 = 26. The size is the widest row, 96, by 26 + 16 = 42. The last
// lambda turns each case's name into its test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, FlowArrangementTest,
    ::testing::Values(FlowCase{"empty", {}, 100, 8, {}, QSize(0, 0)},
                      FlowCase{"unbounded_one_row",
                               {QSize(30, 10), QSize(40, 12), QSize(50, 8)},
                               -1,
                               5,
                               {QRect(0, 0, 30, 10), QRect(35, 0, 40, 12), QRect(80, 0, 50, 8)},
                               QSize(130, 12)},
                      // The test is strictly greater: an item ending exactly at the width stays.
                      FlowCase{"exact_fit_stays",
                               {QSize(45, 10), QSize(50, 10)},
                               100,
                               5,
                               {QRect(0, 0, 45, 10), QRect(50, 0, 50, 10)},
                               QSize(100, 10)},
                      FlowCase{"wraps_below_tallest",
                               {QSize(60, 20), QSize(30, 10), QSize(40, 16)},
                               100,
                               6,
                               {QRect(0, 0, 60, 20), QRect(66, 0, 30, 10), QRect(0, 26, 40, 16)},
                               QSize(96, 42)},
                      // An item wider than the row is never shrunk; it overflows its own row.
                      FlowCase{"oversized_item",
                               {QSize(20, 10), QSize(150, 10), QSize(20, 10)},
                               100,
                               4,
                               {QRect(0, 0, 20, 10), QRect(0, 14, 150, 10), QRect(0, 28, 20, 10)},
                               QSize(150, 38)},
                      FlowCase{"oversized_first_item_stays_first",
                               {QSize(150, 10)},
                               100,
                               4,
                               {QRect(0, 0, 150, 10)},
                               QSize(150, 10)}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A widget whose size hint never changes, so the layout's arithmetic can be predicted exactly.
class FixedWidget : public QWidget {
public:
    explicit FixedWidget(QSize size)
        : m_size(size) {}
    QSize sizeHint() const override { return m_size; }

private:
    QSize m_size;
};

TEST(FlowLayoutTest, LaysOutWidgetsAndReportsHeightForWidth) {
    QWidget host;
    auto* flow = new FlowLayout(&host, 8);
    QList<FixedWidget*> widgets;
    for (int i = 0; i < 3; ++i) {
        widgets.append(new FixedWidget(QSize(40, 20)));
        widgets.last()->setParent(&host);
        flow->addWidget(widgets.last());
    }
    host.show();
    EXPECT_TRUE(flow->hasHeightForWidth());
    EXPECT_EQ(flow->heightForWidth(200), 20);
    EXPECT_EQ(flow->heightForWidth(100), 48); // 40 + 8 + 40 fits, the third wraps
    // The hint is all three items in one row: 3 × 40 + 2 × 8 = 136 wide.
    EXPECT_EQ(flow->sizeHint(), QSize(136, 20));

    flow->setGeometry(QRect(0, 0, 100, 48));
    EXPECT_EQ(widgets[1]->geometry(), QRect(48, 0, 40, 20));
    // The third widget wraps to y = 20 + 8 = 28.
    EXPECT_EQ(widgets[2]->geometry(), QRect(0, 28, 40, 20));

    // A hidden widget takes no place.
    widgets[1]->hide();
    flow->invalidate();
    // The two visible widgets need 40 + 8 + 40 = 88, so one row at 100 holds them.
    EXPECT_EQ(flow->heightForWidth(100), 20);
}

} // namespace
