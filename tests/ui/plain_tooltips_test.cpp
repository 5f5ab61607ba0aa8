#include "support/tooltips.h"
#include "ui/badge.h"
#include "ui/elided_label.h"
#include "ui/eliding_line_edit.h"
#include "ui/inspector_row.h"
#include "ui/symbol_label.h"
#include "ui/type_scale.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QList>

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

// Each shared widget that shows a text cut shows it whole in its tooltip, as
// written: never an image, a heading or bold type, nor an escape undone,
// spaces and line breaks kept.
TEST(PlainTooltips, ACutTextShowsInItsTooltipAsWritten) {
    for (const QString& text : hostileTexts) {
        SCOPED_TRACE(text.toStdString());
        QWidget window;
        window.resize(400, 300);
        auto* elided = new ElidedLabel(text, &window);
        auto* badge = new Badge(text, NamedColor::blue, &window);
        auto* symbol = new SymbolLabel(QStringLiteral("star.fill"), text,
                                       textFont(TextStyle::caption), NamedColor::primary, &window);
        symbol->setElidable(true);
        auto* field = new ElidingLineEdit(&window);
        field->setText(text);
        auto* row =
            new InspectorRow(QStringLiteral("key"), text, NamedColor::secondary, true, &window);
        auto* keyRow =
            new InspectorRow(text + QStringLiteral(" and a key too long for its row"),
                             QStringLiteral("value"), NamedColor::secondary, true, &window);
        QWidget* key = nullptr;
        for (ElidedLabel* label : keyRow->findChildren<ElidedLabel*>()) {
            if (label->text() == keyRow->label())
                key = label;
        }
        struct Shown {
            const char* name;
            QWidget* widget;
            int width;
        };
        QList<Shown> shown{{"label", elided, 10},
                           {"badge", badge, 10},
                           {"symbol label", symbol, 24},
                           {"line edit", field, 16},
                           {"row's value", row->valueLabel(), 0}};
        if (key)
            shown.append({"row's key", key, 0});
        else
            ADD_FAILURE() << "no label that cuts a row's key with an ellipsis";
        int y = 0;
        for (const auto& each : shown) {
            if (each.width > 0)
                each.widget->setGeometry(0, y, each.width, 24);
            y += 30;
        }
        row->setGeometry(0, 200, 80, 40);
        keyRow->setGeometry(0, 250, 200, 40);
        window.show();
        QApplication::processEvents();
        for (const auto& each : shown) {
            SCOPED_TRACE(each.name);
            const QString expected = each.widget == key ? keyRow->label() : text;
            const QString tip = each.widget->toolTip();
            if (tip.isEmpty()) {
                ADD_FAILURE() << "no tooltip on the cut text";
                continue;
            }
            EXPECT_EQ(testsupport::tooltipReads(tip).toStdString(), expected.toStdString());
            const QString pointed =
                testsupport::toolTipAt(each.widget, each.widget->rect().center());
            EXPECT_EQ(testsupport::tooltipReads(pointed).toStdString(), expected.toStdString());
        }
    }
}

} // namespace
