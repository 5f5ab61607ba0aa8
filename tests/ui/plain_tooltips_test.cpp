#include "support/tooltips.h"
#include "ui/badge.h"
#include "ui/elided_label.h"
#include "ui/eliding_line_edit.h"
#include "ui/inspector_row.h"
#include "ui/shown_text.h"
#include "ui/symbol_label.h"
#include "ui/type_scale.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QList>
#include <QScreen>

namespace {

// Texts read from files that Qt would take for markup, or whose spaces and
// line breaks a rich text would lose.
const QString hostileTexts[] = {
    QStringLiteral("<img src=x>"),
    QStringLiteral("<h1>x</h1>"),
    QStringLiteral("<b>"),
    QStringLiteral("run <b>all</b> the checks"),
    QStringLiteral("&amp;"),
    QStringLiteral("&lt;b&gt;"),
    QStringLiteral("  padded on both sides  "),
    QStringLiteral("first line\nsecond line"),
    QStringLiteral("<i>first</i>\n  second  "),
};

// The widgets that show `text` cut, each named and with the text its tooltip
// holds, in `window`, shown.
struct CutText {
    const char* name;
    QWidget* widget;
    QString whole;
};

QList<CutText> showCut(QWidget& window, const QString& text) {
    window.resize(400, 300);
    auto* elided = new ElidedLabel(text, &window);
    auto* badge = new Badge(text, NamedColor::blue, &window);
    auto* symbol = new SymbolLabel(QStringLiteral("star.fill"), text, textFont(TextStyle::caption),
                                   NamedColor::primary, &window);
    symbol->setElidable(true);
    auto* field = new ElidingLineEdit(&window);
    field->setText(text);
    auto* row = new InspectorRow(QStringLiteral("key"), text, NamedColor::secondary, true, &window);
    auto* keyRow = new InspectorRow(text + QStringLiteral(" and a key too long for its row"),
                                    QStringLiteral("value"), NamedColor::secondary, true, &window);
    QWidget* key = nullptr;
    for (ElidedLabel* label : keyRow->findChildren<ElidedLabel*>()) {
        if (label->text() == keyRow->label())
            key = label;
    }
    struct Placed {
        CutText cut;
        int width;
    };
    QList<Placed> placed{{{"label", elided, text}, 10},
                         {{"badge", badge, text}, 10},
                         {{"symbol label", symbol, text}, 24},
                         {{"line edit", field, text}, 16},
                         {{"row's value", row->valueLabel(), text}, 0}};
    if (key)
        placed.append({{"row's key", key, keyRow->label()}, 0});
    else
        ADD_FAILURE() << "no label that cuts a row's key with an ellipsis";
    int y = 0;
    QList<CutText> cut;
    for (const Placed& each : placed) {
        if (each.width > 0)
            each.cut.widget->setGeometry(0, y, each.width, 24);
        y += 30;
        cut.append(each.cut);
    }
    row->setGeometry(0, 200, 80, 40);
    keyRow->setGeometry(0, 250, 200, 40);
    window.show();
    QApplication::processEvents();
    return cut;
}

// Each shared widget that shows a text cut shows it whole in its tooltip, as
// written: never an image, a heading or bold type, nor an escape undone,
// spaces and line breaks kept.
TEST(PlainTooltips, ACutTextShowsInItsTooltipAsWritten) {
    for (const QString& text : hostileTexts) {
        SCOPED_TRACE(text.toStdString());
        QWidget window;
        for (const CutText& each : showCut(window, text)) {
            SCOPED_TRACE(each.name);
            const QString tip = each.widget->toolTip();
            if (tip.isEmpty()) {
                ADD_FAILURE() << "no tooltip on the cut text";
                continue;
            }
            EXPECT_EQ(testsupport::tooltipReads(tip).toStdString(), each.whole.toStdString());
            const QString pointed =
                testsupport::toolTipAt(each.widget, each.widget->rect().center());
            EXPECT_EQ(testsupport::tooltipReads(pointed).toStdString(), each.whole.toStdString());
        }
    }
}

// A value with no space to wrap at (a key, a hash, a path) and a long
// sentence, plain and among markup: each tooltip stays within the screen,
// wrapped where the line runs out when there is no space, and reads the whole
// value, nothing but line breaks added.
TEST(PlainTooltips, ALongTextWrapsWithinTheScreen) {
    for (const QString& text : testsupport::longTipTexts()) {
        SCOPED_TRACE(text.left(40).toStdString());
        QWidget window;
        const QList<CutText> cut = showCut(window, text);
        const QRect screen = window.screen()->availableGeometry();
        ASSERT_EQ(screen.width(), 800);
        for (const CutText& each : cut) {
            SCOPED_TRACE(each.name);
            const testsupport::ShownTip tip =
                testsupport::tipShownAt(each.widget, each.widget->rect().center());
            ASSERT_FALSE(tip.text.isEmpty());
            EXPECT_TRUE(screen.contains(tip.geometry))
                << "a tooltip " << tip.geometry.width() << " wide on a screen " << screen.width();
            EXPECT_EQ(testsupport::tooltipReads(tip.text).remove(u'\n').toStdString(),
                      each.whole.toStdString());
        }
    }
}

// A value of megabytes (a key or a blob pasted into a file) gives a tooltip
// of its beginning, cut with an ellipsis and held within the screen, without
// laying all of the value out: the widgets set their tooltip at every change
// of what they show.
TEST(PlainTooltips, AValueOfMegabytesGivesACutTooltipWithinTheScreen) {
    QLabel label(QStringLiteral("value"));
    label.show();
    const QRect screen = label.screen()->availableGeometry();
    for (const QString& unit :
         {QStringLiteral("x"), QStringLiteral("\u4e2d"), QStringLiteral("\U0001F600"),
          QStringLiteral("<b>x</b>"), QStringLiteral("word ")}) {
        SCOPED_TRACE(unit.toStdString());
        QString value;
        while (value.size() < 4 * 1024 * 1024)
            value += unit;
        label.setToolTip(plainTextTip(value, &label));
        const testsupport::ShownTip tip = testsupport::tipShownAt(&label, label.rect().center());
        const QString reads = testsupport::tooltipReads(tip.text);
        EXPECT_TRUE(reads.endsWith(u'…'));
        EXPECT_LT(reads.size(), 25000);
        EXPECT_TRUE(value.startsWith(reads.chopped(1).remove(u'\n')));
        EXPECT_TRUE(screen.contains(tip.geometry))
            << "a tooltip " << tip.geometry.width() << " x " << tip.geometry.height() << " at "
            << tip.geometry.y() << " on a screen " << screen.width() << " x " << screen.height();
    }
}

// A value a few characters longer than a tooltip shows is cut like a longer
// one: the cut looked for the end of a character past the value's end.
TEST(PlainTooltips, AValueJustLongerThanATooltipShowsItsBeginning) {
    QLabel label(QStringLiteral("value"));
    label.show();
    QString longest;
    while (longest.size() < 20100)
        longest += QStringLiteral("words enough ");
    for (const qsizetype size : {20001, 20040, 20063}) {
        SCOPED_TRACE(size);
        const QString value = longest.first(size);
        const QString reads = testsupport::tooltipReads(plainTextTip(value, &label));
        EXPECT_TRUE(reads.endsWith(u'…'));
        EXPECT_TRUE(value.startsWith(reads.chopped(1).remove(u'\n')));
    }
}

// A value taller than the screen, of many lines or of one that wraps into
// many, shows in a tooltip held within the screen's available area: as many
// of its first lines as fit, as written, its first line on top, and a line of
// an ellipsis for the rest. A value of a few lines shows whole.
TEST(PlainTooltips, ATallValueShowsItsFirstLinesWithinTheScreen) {
    QLabel label(QStringLiteral("value"));
    label.show();
    const QRect screen = label.screen()->availableGeometry();
    const auto lines = [](const QString& pattern, int count, const QString& separator) {
        QStringList each;
        for (int i = 1; i <= count; ++i)
            each.append(pattern.arg(i));
        return each.join(separator);
    };
    QString sentence;
    while (sentence.size() < 30000)
        sentence += QStringLiteral("words enough to run past any line of a tooltip ");
    QString description;
    while (description.size() < 1024 * 1024)
        description += QStringLiteral("drafts the release notes of every service ");
    struct Case {
        const char* name;
        QString value;
        bool cut;
    };
    const Case cases[] = {
        {"lines", lines(QStringLiteral("line %1"), 2000, QStringLiteral("\n")), true},
        {"lines of markup", lines(QStringLiteral("<b>line %1</b>"), 2000, QStringLiteral("\n")),
         true},
        {"lines ended by CR LF", lines(QStringLiteral("line %1"), 2000, QStringLiteral("\r\n")),
         true},
        {"a long sentence", sentence, true},
        {"a long word", QString(30000, u'x'), true},
        {"a name over a description of a megabyte", "release-notes\n" + description, true},
        {"a few lines", lines(QStringLiteral("line %1"), 12, QStringLiteral("\n")), false},
        {"a few lines of markup", lines(QStringLiteral("<i>line %1</i>"), 12, QStringLiteral("\n")),
         false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const QString written =
            QString(each.value).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        label.setToolTip(plainTextTip(each.value, &label));
        const testsupport::ShownTip tip = testsupport::tipShownAt(&label, label.rect().center());
        ASSERT_FALSE(tip.text.isEmpty());
        EXPECT_TRUE(screen.contains(tip.geometry))
            << "a tooltip " << tip.geometry.width() << " x " << tip.geometry.height() << " at "
            << tip.geometry.y() << " on a screen " << screen.width() << " x " << screen.height();
        const QString reads = testsupport::tooltipReads(tip.text);
        if (!each.cut) {
            EXPECT_EQ(reads.toStdString(), written.toStdString());
            continue;
        }
        QStringList shown = reads.split(u'\n');
        if (shown.size() < 2) {
            ADD_FAILURE() << "one line, not cut: " << reads.left(80).toStdString();
            continue;
        }
        EXPECT_EQ(shown.takeLast().toStdString(), "…");
        const QString firstLine = written.section(u'\n', 0, 0);
        EXPECT_TRUE(firstLine.startsWith(shown.first()) && !shown.first().isEmpty())
            << "the tooltip begins with " << shown.first().left(80).toStdString();
        if (firstLine.size() < 20) {
            EXPECT_EQ(shown.first().toStdString(), firstLine.toStdString());
        }
        // Nothing but line breaks added; the lines that fit are shown.
        EXPECT_TRUE(QString(written).remove(u'\n').startsWith(shown.join(QString())))
            << shown.join(u'\n').left(400).toStdString();
        EXPECT_GT(tip.geometry.height(), screen.height() * 3 / 4);
    }
}

} // namespace
