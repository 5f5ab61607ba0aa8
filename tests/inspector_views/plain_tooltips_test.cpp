#include "inspector_fixture.h"

#include "inspector_views/assistant_row_list.h"
#include "inspector_views/file_info_card.h"
#include "inspector_views/frontmatter_card.h"
#include "inspector_views/settings_inspector_content.h"
#include "support/tooltips.h"
#include "ui/inspector_row.h"

#include <gtest/gtest.h>

namespace {

// Too long for the pane, so each is cut and shows whole in its tooltip.
const QString tail = QStringLiteral(
    " and words enough to run past the two lines the pane gives a value of its frontmatter");
const QString hostileTexts[] = {
    QStringLiteral("<img src=x>") + tail, QStringLiteral("<h1>x</h1>") + tail,
    QStringLiteral("<b>") + tail,         QStringLiteral("&lt;b&gt;") + tail,
    QStringLiteral("&amp;") + tail,
};

// Opens a file whose frontmatter value is `text`: the value's label, cut in
// the pane; none (with a failure) when it is not there or not cut.
ElidedLabel* cutFrontmatterValue(InspectorFixture& f, const QString& text) {
    f.open(QStringLiteral("docs/README.md"), "---\ndescription: " + text.toUtf8() + "\n---\n# A\n");
    auto* frontmatter = f.content<FrontmatterCard>();
    if (!frontmatter || frontmatter->rows().size() != 1) {
        ADD_FAILURE() << "no frontmatter row";
        return nullptr;
    }
    ElidedLabel* value = frontmatter->rows().first()->valueLabel();
    EXPECT_EQ(value->text(), text);
    EXPECT_TRUE(value->isElided());
    return value->isElided() ? value : nullptr;
}

// Opens a settings file that allows `rule`: the list that shows it, cut in
// its first row; none (with a failure) when it is not there or not cut.
AssistantRowList* cutAllowedRule(InspectorFixture& f, const QString& rule) {
    f.open(QStringLiteral(".claude/settings.json"),
           "{\"permissions\": {\"allow\": [\"" + rule.toUtf8() + "\"]}}");
    auto* settings = f.content<SettingsInspectorContent>();
    if (!settings || settings->allowList()->shownRowCount() != 1) {
        ADD_FAILURE() << "no allowed rule";
        return nullptr;
    }
    AssistantRowList* allow = settings->allowList();
    EXPECT_TRUE(allow->isRowCut(0));
    return allow->isRowCut(0) ? allow : nullptr;
}

// Values read from the open file show in the pane's tooltips as they are
// written: a frontmatter value, a permission rule of a settings file and the
// file's own path, none of them read as markup.
TEST(InspectorTooltips, TextsFromTheFileShowAsWritten) {
    for (const QString& text : hostileTexts) {
        SCOPED_TRACE(text.toStdString());
        InspectorFixture f;
        ElidedLabel* value = cutFrontmatterValue(f, text);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(testsupport::tooltipReads(testsupport::toolTipAt(value, value->rect().center()))
                      .toStdString(),
                  text.toStdString());

        QString rule = text;
        rule.replace(u'"', u'\'');
        AssistantRowList* allow = cutAllowedRule(f, "Bash(echo " + rule + ")");
        ASSERT_NE(allow, nullptr);
        EXPECT_EQ(
            testsupport::tooltipReads(testsupport::toolTipAt(allow, allow->rowRect(0).center()))
                .toStdString(),
            ("Bash(echo " + rule + ")").toStdString());
    }

    InspectorFixture f;
    const FileItem item = f.open(QStringLiteral("<b>bold</b>/notes.md"), "# Notes\n");
    auto* info = f.content<FileInfoCard>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(testsupport::tooltipReads(info->pathLabel()->toolTip()).toStdString(),
              item.path().toStdString());
}

// Values of the open file too long for any line of a tooltip, a word with no
// space among them: a frontmatter value and a permission rule show in
// tooltips that stay within the screen and hold the whole value.
TEST(InspectorTooltips, LongTextsFromTheFileWrapWithinTheScreen) {
    const auto expectWithinTheScreen = [](QWidget* widget, QPoint at, const QString& whole) {
        const QRect screen = widget->screen()->availableGeometry();
        ASSERT_EQ(screen.width(), 800);
        const testsupport::ShownTip tip = testsupport::tipShownAt(widget, at);
        ASSERT_FALSE(tip.text.isEmpty());
        EXPECT_TRUE(screen.contains(tip.geometry))
            << "a tooltip " << tip.geometry.width() << " wide on a screen " << screen.width();
        EXPECT_EQ(testsupport::tooltipReads(tip.text).remove(u'\n').toStdString(),
                  whole.toStdString());
    };
    for (const QString& text : testsupport::longTipTexts()) {
        SCOPED_TRACE(text.left(40).toStdString());
        InspectorFixture f;
        ElidedLabel* value = cutFrontmatterValue(f, text);
        ASSERT_NE(value, nullptr);
        {
            SCOPED_TRACE("frontmatter value");
            expectWithinTheScreen(value, value->rect().center(), text);
        }
        const QString rule = QStringLiteral("Bash(echo ") + text + u')';
        AssistantRowList* allow = cutAllowedRule(f, rule);
        ASSERT_NE(allow, nullptr);
        {
            SCOPED_TRACE("permission rule");
            expectWithinTheScreen(allow, allow->rowRect(0).center(), rule);
        }
    }
}

} // namespace
