#include "support/tooltips.h"
#include "ui/elided_label.h"
#include "ui/inspector_row.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>

#include <algorithm>

namespace {

// The part of `row` that shows its label, cut with an ellipsis where it must.
ElidedLabel* keyLabel(const InspectorRow* row) {
    for (ElidedLabel* label : row->findChildren<ElidedLabel*>()) {
        if (label != row->valueLabel() && label->text() == row->label())
            return label;
    }
    return nullptr;
}

// A card's rows are this wide in the inspector at its widest.
constexpr int rowWidth = 248;

struct RowCase {
    const char* name;
    QString label;
    QString value;
    bool labelWhole;
    bool valueWhole;
};

// The label keeps its whole text while the value keeps its own width or half
// the row; the value takes all the room the label leaves, wrapping onto two
// lines before it is cut. What is cut shows whole in its tooltip.
TEST(InspectorRowWidths, TheValueTakesTheRoomTheLabelLeaves) {
    const QString words = QStringLiteral("Ships the build to every region once the checks pass");
    const RowCase cases[] = {
        // Three lines at half the row, two in the room the label leaves.
        {"a long value beside a short label", QStringLiteral("description"), words, true, true},
        {"a short value beside a long label",
         QStringLiteral("disable-model-invocation-for-every-command-here"), QStringLiteral("true"),
         false, true},
        {"a long value beside a long label",
         QStringLiteral("disable-model-invocation-for-every-command-here"), words + u' ' + words,
         false, false},
        {"a short label and value", QStringLiteral("name"), QStringLiteral("deploy"), true, true},
    };
    for (const RowCase& row : cases) {
        SCOPED_TRACE(row.name);
        QWidget window;
        auto* shown = new InspectorRow(row.label, row.value, NamedColor::secondary, true, &window);
        shown->setGeometry(0, 0, rowWidth, shown->heightForWidth(rowWidth));
        window.resize(rowWidth, 200);
        window.show();
        QApplication::processEvents();

        ElidedLabel* value = shown->valueLabel();
        EXPECT_EQ(value->text(), row.value);
        EXPECT_EQ(value->isElided(), !row.valueWhole);
        const int valueText = QFontMetrics(value->font()).horizontalAdvance(row.value);
        if (valueText < value->width()) {
            EXPECT_EQ(value->displayedLines().size(), 1);
        }
        EXPECT_EQ(value->geometry().right(), rowWidth - 1);
        EXPECT_LE(value->geometry().bottom(), shown->height() - 1);

        ElidedLabel* label = keyLabel(shown);
        if (!label) {
            ADD_FAILURE() << "no label that cuts the key with an ellipsis";
            continue;
        }
        EXPECT_EQ(label->isElided(), !row.labelWhole);
        // Side by side, 12 apart: the value takes the rest of the row.
        EXPECT_EQ(label->x(), 0);
        EXPECT_GE(label->width(), 60);
        EXPECT_EQ(value->x(), label->geometry().right() + 1 + 12);
        if (row.labelWhole) {
            EXPECT_TRUE(label->toolTip().isEmpty());
        } else {
            // Cut with an ellipsis, whole in its tooltip, the value beside it
            // as wide as its text or half the row.
            EXPECT_TRUE(label->displayedText().endsWith(u'…'));
            EXPECT_EQ(testsupport::tooltipReads(label->toolTip()), row.label);
            EXPECT_GE(value->width(), std::min(valueText, (rowWidth - 12) / 2));
        }
    }
}

} // namespace
