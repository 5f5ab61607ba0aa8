#include "library/line_index.h"
#include "platform/text.h"

#include <gtest/gtest.h>

#include <random>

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

// The index and the line count skip four units at a time where no break can
// be: breaks and near misses at every offset must split as the editor does.
TEST(LineIndex, AgreesOnMixedTextsAtEveryOffset) {
    const char16_t alphabet[] = {u'a',   u'\r',  u'\n',  0x0B,   0x0C,   0x0D,   0x0E,   0x09,
                                 0x7F,   0x80,   0x84,   0x85,   0x86,   0xE9,   0x2027, 0x2028,
                                 0x2029, 0x202A, 0x4E2D, 0xD83D, 0xDE00, 0x0301, 0xFF0A, 0x8000};
    std::mt19937 random(7);
    for (int round = 0; round < 3000; ++round) {
        QString text;
        const int length = int(random() % 40);
        for (int i = 0; i < length; ++i) {
            // Mostly plain letters, so that whole runs of four are skipped.
            const bool plain = random() % 3 != 0;
            text += QChar(plain ? u'x' : alphabet[random() % std::size(alphabet)]);
        }
        const LineIndex index(text);
        const QList<QStringView> lines = textutil::splitLineViews(text);
        ASSERT_EQ(index.count(), lines.size()) << round;
        ASSERT_EQ(textutil::lineCount(text), lines.size()) << round;
        for (qsizetype i = 0; i < lines.size(); ++i)
            EXPECT_EQ(index.line(i), lines[i]) << round << " line " << i;
    }
}
