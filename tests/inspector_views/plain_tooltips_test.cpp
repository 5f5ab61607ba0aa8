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

// Values read from the open file show in the pane's tooltips as they are
// written: a frontmatter value, a permission rule of a settings file and the
// file's own path, none of them read as markup.
TEST(InspectorTooltips, TextsFromTheFileShowAsWritten) {
    for (const QString& text : hostileTexts) {
        SCOPED_TRACE(text.toStdString());
        InspectorFixture f;

        f.open(QStringLiteral("docs/README.md"),
               "---\ndescription: " + text.toUtf8() + "\n---\n# A\n");
        auto* frontmatter = f.content<FrontmatterCard>();
        ASSERT_NE(frontmatter, nullptr);
        ASSERT_EQ(frontmatter->rows().size(), 1);
        ElidedLabel* value = frontmatter->rows().first()->valueLabel();
        EXPECT_EQ(value->text(), text);
        EXPECT_TRUE(value->isElided());
        EXPECT_EQ(testsupport::tooltipReads(testsupport::toolTipAt(value, value->rect().center()))
                      .toStdString(),
                  text.toStdString());

        QString rule = text;
        rule.replace(u'"', u'\'');
        f.open(QStringLiteral(".claude/settings.json"),
               "{\"permissions\": {\"allow\": [\"Bash(echo " + rule.toUtf8() + ")\"]}}");
        auto* settings = f.content<SettingsInspectorContent>();
        ASSERT_NE(settings, nullptr);
        AssistantRowList* allow = settings->allowList();
        ASSERT_EQ(allow->shownRowCount(), 1);
        ASSERT_TRUE(allow->isRowCut(0));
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

        f.open(QStringLiteral("docs/README.md"),
               "---\ndescription: " + text.toUtf8() + "\n---\n# A\n");
        auto* frontmatter = f.content<FrontmatterCard>();
        ASSERT_NE(frontmatter, nullptr);
        ASSERT_EQ(frontmatter->rows().size(), 1);
        ElidedLabel* value = frontmatter->rows().first()->valueLabel();
        ASSERT_EQ(value->text(), text);
        ASSERT_TRUE(value->isElided());
        {
            SCOPED_TRACE("frontmatter value");
            expectWithinTheScreen(value, value->rect().center(), text);
        }

        f.open(QStringLiteral(".claude/settings.json"),
               "{\"permissions\": {\"allow\": [\"Bash(echo " + text.toUtf8() + ")\"]}}");
        auto* settings = f.content<SettingsInspectorContent>();
        ASSERT_NE(settings, nullptr);
        AssistantRowList* allow = settings->allowList();
        ASSERT_EQ(allow->shownRowCount(), 1);
        ASSERT_TRUE(allow->isRowCut(0));
        {
            SCOPED_TRACE("permission rule");
            expectWithinTheScreen(allow, allow->rowRect(0).center(),
                                  QStringLiteral("Bash(echo ") + text + u')');
        }
    }
}

} // namespace
