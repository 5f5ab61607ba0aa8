#include "library/line_index.h"
#include "platform/text.h"

#include <gtest/gtest.h>

// The validators' line numbers must agree with the editor's line splitting.
TEST(LineIndex, AgreesWithTheAppsLineSplitting) {
    const QString texts[] = {
        "",           "a",           "a\n",
        "a\r\nb\r\n", "a\r\rb\n\rc", QString::fromUtf16(u"a\u000Bb\u000Cc\u0085d\u2028e\u2029f"),
        "\r\n\r\n",   "\n",          "last line has no break",
    };
    for (const QString& text : texts) {
        const LineIndex index(text);
        const QStringList lines = textutil::splitLines(text);
        ASSERT_EQ(index.count(), lines.size()) << text.toStdString();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(index.line(i).toString(), lines[i]) << text.toStdString() << " line " << i;
            EXPECT_EQ(index.lineAt(index.start(i)), i);
            // A line's break belongs to the line it ends.
            EXPECT_EQ(index.lineAt(index.end(i)), i);
        }
    }
}
