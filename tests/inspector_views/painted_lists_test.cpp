/*
 * Each test opens or types text through InspectorFixture and then reads the painted list back
 * through PaintedList's row queries (shownRowCount, rowRect, headings, items) or its accessible
 * interface. Widget counts taken from a short file serve as the baseline that thousands of entries
 * must match. Typing goes through f.type, and the tests check that the same content object and
 * list are updated in place. TallRows drives PaintedList's row hooks directly, with no pane, to
 * reach the widget height cap.
 */
#include "inspector_fixture.h"

#include "inspector_views/assistant_row_list.h"
#include "inspector_views/heading_list.h"
#include "inspector_views/memory_inspector_content.h"
#include "inspector_views/settings_inspector_content.h"
#include "inspector_views/structure_card.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QHelpEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>

// The long lists of the inspector (headings, permission rules) are painted: a
// file of thousands of entries costs the widgets of a short one, and the rows
// still read as a list of items to a screen reader.
namespace {

// Every third heading is level 1 and the rest are level 2, so outline(3) yields "# Topic 0", "##
// Topic 1", "## Topic 2".
QByteArray outline(int headings) {
    QByteArray text;
    for (int i = 0; i < headings; ++i)
        text += QByteArray(i % 3 == 0 ? "# " : "## ") + "Topic " + QByteArray::number(i) + "\n";
    return text;
}

// findChildren searches recursively, so widgets nested inside cards count too.
int widgetCount(const QWidget* root) {
    return int(root->findChildren<QWidget*>().size());
}

// The painted rows the pane's scroll area shows.
QList<int> rowsOnScreen(const PaintedList* list, const QScrollArea* scroll) {
    QList<int> rows;
    const QRect viewport = scroll->viewport()->rect();
    for (int row = 0; row < list->shownRowCount(); ++row) {
        const QRect rect = list->rowRect(row);
        // rowRect is in the list's coordinates and must be mapped into the viewport before
        // comparing. A row only partly visible still counts.
        const QRect there(list->mapTo(scroll->viewport(), rect.topLeft()), rect.size());
        if (viewport.intersects(there))
            rows.append(row);
    }
    return rows;
}

} // namespace

TEST(InspectorPaintedLists, ThousandsOfHeadingsCostTheWidgetsOfAFew) {
    InspectorFixture f;
    f.open("CLAUDE.md", outline(3));
    // The baseline is taken from a three-heading file, so any widget made per heading would show
    // up as a larger count below.
    const int few = widgetCount(f.content<MemoryInspectorContent>());
    const QByteArray many = outline(4000);
    f.open("CLAUDE.md", many);
    auto* memory = f.content<MemoryInspectorContent>();
    ASSERT_TRUE(memory);
    EXPECT_EQ(widgetCount(memory), few);
    HeadingList* sections = memory->sectionList();
    ASSERT_EQ(sections->headings().size(), 4000);
    EXPECT_EQ(memory->sectionCount()->text(), "4000");
    // Rows sit one stride apart, and the last row has no gap after it. With a stride of 20 and a
    // row height of 16, 4000 rows give 80000 - 4 plus descenderRoom.
    const int stride = sections->rowRect(1).top() - sections->rowRect(0).top();
    EXPECT_EQ(sections->height(),
              4000 * stride - (stride - sections->rowRect(0).height()) + sections->descenderRoom());

    // A heading line inserted at the top moves every row down by one.
    f.type("## Inserted\n" + QString::fromUtf8(many));
    // The same content object must survive the keystroke, so the list pointer held above stays
    // valid.
    EXPECT_EQ(f.content<MemoryInspectorContent>(), memory);
    ASSERT_EQ(sections->headings().size(), 4001);
    EXPECT_EQ(sections->headings()[0], (HeadingEntry{2, "Inserted"}));
    EXPECT_EQ(sections->headings()[1], (HeadingEntry{1, "Topic 0"}));
    EXPECT_EQ(sections->height(),
              4001 * stride - (stride - sections->rowRect(0).height()) + sections->descenderRoom());
    EXPECT_EQ(widgetCount(memory), few);

    // A README goes through the structure card rather than the memory content. Because 3999 % 3 ==
    // 0, its last heading is level 1.
    f.open("README.md", many);
    const HeadingList* headers = f.content<StructureCard>()->headerList();
    ASSERT_EQ(headers->headings().size(), 4000);
    EXPECT_EQ(headers->headings()[3999], (HeadingEntry{1, "Topic 3999"}));
}

TEST(InspectorPaintedLists, ThousandsOfRulesSurviveBreakingTheJson) {
    InspectorFixture f;
    f.open(".claude/settings.json", R"({"permissions": {"allow": ["Read"]}})");
    // The baseline is taken over the whole view with a single rule.
    const int few = widgetCount(f.view.get());
    QStringList rules;
    for (int i = 0; i < 5000; ++i)
        rules.append(QStringLiteral("\"Bash(npm run task-%1)\"").arg(i));
    const QString text = "{\"permissions\": {\"allow\": [" + rules.join(u',') + "]}}";
    f.type(text);
    auto* settings = f.content<SettingsInspectorContent>();
    ASSERT_TRUE(settings);
    AssistantRowList* allow = settings->allowList();
    EXPECT_EQ(allow->items().size(), 5000);
    EXPECT_EQ(settings->allowCount()->text(), "5000");
    EXPECT_EQ(widgetCount(f.view.get()), few);

    // Dropping the closing brace makes the JSON invalid. Typing the whole text again must bring
    // all 5000 rules back.
    f.type(text.chopped(1));
    EXPECT_TRUE(settings->showsError());
    f.type(text);
    EXPECT_FALSE(settings->showsError());
    EXPECT_EQ(allow->items().size(), 5000);
    EXPECT_EQ(allow->items().last(), "Bash(npm run task-4999)");
    // The height must exceed the bare row heights, which leaves room for gaps or descenders.
    EXPECT_GT(allow->height(), 5000 * allow->rowRect(0).height());
}

TEST(InspectorPaintedLists, AScreenReaderReadsEachRowWhole) {
    InspectorFixture f;
    // The 80 x's make the title too long for its row, so row 1 is cut and row 0 is not.
    const QString title = "A heading far too long to fit beside its marks " + QString(80, u'x');
    f.open("CLAUDE.md", ("# Overview\n### " + title + "\n").toUtf8());
    HeadingList* sections = f.content<MemoryInspectorContent>()->sectionList();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(sections);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->role(), QAccessible::List);
    ASSERT_EQ(list->childCount(), 2);
    QAccessibleInterface* first = list->child(0);
    QAccessibleInterface* second = list->child(1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->role(), QAccessible::ListItem);
    EXPECT_EQ(first->text(QAccessible::Name), "Overview");
    EXPECT_EQ(first->text(QAccessible::Description), "Heading level 1");
    EXPECT_EQ(second->text(QAccessible::Name), title);
    EXPECT_EQ(second->text(QAccessible::Description), "Heading level 3");
    EXPECT_EQ(list->indexOfChild(second), 1);
    EXPECT_EQ(second->parent(), list);
    // A screen reader may keep the interface it was given, so asking again must return the same
    // pointer.
    EXPECT_EQ(list->child(0), first); // asked again, the same row

    // The cut title is whole in its tooltip; the short one needs none.
    EXPECT_FALSE(sections->isRowCut(0));
    EXPECT_TRUE(sections->isRowCut(1));
    const QPoint at = sections->rowRect(1).center();
    // A ToolTip help event at the center of row 1 is what makes the list show the full title.
    QHelpEvent help(QEvent::ToolTip, at, sections->mapToGlobal(at));
    QApplication::sendEvent(sections, &help);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), title);
    QToolTip::hideText();

    // Fewer rows: a row the reader held goes, and the others read the new text.
    f.type("# Changed\n");
    // After typing a single heading, the accessible children shrink to match, and index 1 yields
    // null.
    EXPECT_EQ(list->childCount(), 1);
    EXPECT_EQ(list->child(0)->text(QAccessible::Name), "Changed");
    EXPECT_EQ(list->child(1), nullptr);
}

TEST(InspectorPaintedLists, OnlyTheRowsOnScreenAreRepaintedWhileTyping) {
    InspectorFixture f;
    f.open("CLAUDE.md", outline(2000));
    HeadingList* sections = f.content<MemoryInspectorContent>()->sectionList();
    QScrollBar* bar = f.view->scrollArea()->verticalScrollBar();
    // Scrolling to the middle puts the first visible row past 100 of the 2000, and fewer than 100
    // rows fit on screen.
    bar->setValue(bar->maximum() / 2);
    // Settling lets layout and scrolling take effect before the visible rows are read.
    InspectorFixture::settle();
    const QList<int> visible = rowsOnScreen(sections, f.view->scrollArea());
    ASSERT_FALSE(visible.isEmpty());
    EXPECT_GT(visible.first(), 100);
    EXPECT_LT(visible.size(), 100);

    // The pane paints what changed on screen, and nothing when nothing did.
    class PaintCounter : public QObject {
    public:
        QRect painted;
        // Paint rects are united across all events, and returning false lets each paint go ahead.
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint)
                painted |= static_cast<QPaintEvent*>(event)->rect();
            return false;
        }
    } counter;
    sections->installEventFilter(&counter);
    // The appended line is not a heading, so the headings are unchanged and nothing should be
    // painted.
    f.type(QString::fromUtf8(outline(2000)) + "more text\n");
    EXPECT_TRUE(counter.painted.isEmpty());
    const int row = visible[visible.size() / 2];
    QByteArray edited = outline(2000);
    // The trailing newline keeps, for example, "Topic 1050" from matching "Topic 105", so only the
    // one heading changes.
    edited.replace("Topic " + QByteArray::number(row) + "\n",
                   "Topic " + QByteArray::number(row) + "b\n");
    f.type(QString::fromUtf8(edited));
    EXPECT_EQ(sections->headings()[row].title, QStringLiteral("Topic %1b").arg(row));
    EXPECT_TRUE(counter.painted.intersects(sections->rowRect(row)));
    // The row and the gaps beside it, where its descenders may reach.
    const int spacing = sections->rowRect(1).top() - sections->rowRect(0).bottom() - 1;
    // The bound allows the row plus one gap above and one below.
    EXPECT_LE(counter.painted.height(), sections->rowRect(row).height() + 2 * spacing);
}

namespace {

// Rows so tall that only a few hundred fit in the tallest widget there is.
class TallRows : public PaintedList {
public:
    int rows = 0;
    int shownCount() const { return shownRowCount(); }

protected:
    int rowCount() const override { return rows; }
    QString rowText(int row) const override { return QString::number(row); }
    // Rows are 100000 pixels tall with no spacing, so QWIDGETSIZE_MAX (16777215) fits 167 of them.
    int rowHeight() const override { return 100000; }
    int rowSpacing() const override { return 0; }
    void paintRow(QPainter&, int, const QRect&) const override {}
    bool rowIsCut(int, const QRect&) const override { return false; }
};

} // namespace

TEST(InspectorPaintedLists, RowsPastTheTallestWidgetAreCountedInALastRow) {
    TallRows list;
    // 100 rows take 10000000 pixels, which is under the cap, so every row is shown.
    list.rows = 100;
    EXPECT_FALSE(list.isCapped());
    EXPECT_EQ(list.shownRowCount(), 100);
    EXPECT_EQ(list.shownRowText(99), "99");

    list.rows = 1000;
    // With fit at 167, rows 0 to 165 show their own text, and row 166 stands for the remaining 834
    // as "+834 more".
    const int fit = QWIDGETSIZE_MAX / 100000;
    EXPECT_TRUE(list.isCapped());
    EXPECT_EQ(list.shownRowCount(), fit);
    EXPECT_LE(list.sizeHint().height(), QWIDGETSIZE_MAX);
    EXPECT_EQ(list.shownRowText(fit - 2), QString::number(fit - 2));
    EXPECT_EQ(list.shownRowText(fit - 1), QStringLiteral("+%1 more").arg(1000 - (fit - 1)));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&list);
    ASSERT_TRUE(face);
    // The accessible children follow the shown rows, including the summary row, rather than all
    // 1000.
    EXPECT_EQ(face->childCount(), fit);
    EXPECT_EQ(face->child(fit - 1)->text(QAccessible::Name), list.shownRowText(fit - 1));
}
