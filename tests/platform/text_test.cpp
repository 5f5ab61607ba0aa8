#include "platform/text.h"

#include <gtest/gtest.h>

#include <QTextBoundaryFinder>

#include <random>

using namespace textutil;

TEST(TextSplitLines, BreaksOncePerLineBreakWithCrLfAsOne) {
    struct Case {
        QString text;
        QStringList lines;
    };
    const Case cases[] = {
        {"", {""}},
        {"a", {"a"}},
        {"a\n", {"a", ""}},
        {"a\r\nb", {"a", "b"}},
        {"a\r\rb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {QString("a\x0b"
                 "b\x0c"
                 "c"),
         {"a", "b", "c"}},
        {QString::fromUtf16(u"a\u0085b\u2028c\u2029d"), {"a", "b", "c", "d"}},
        {"\r\n\r\n", {"", "", ""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(splitLines(c.text), c.lines) << c.text.toStdString();
        EXPECT_EQ(lineCount(c.text), c.lines.size()) << c.text.toStdString();
        QStringList fromViews;
        for (QStringView line : splitLineViews(c.text))
            fromViews.append(line.toString());
        EXPECT_EQ(fromViews, c.lines) << c.text.toStdString();
    }
}

// Long texts are counted a block at a time: a CR LF or a joining character
// must count the same wherever a block ends.
TEST(TextGraphemes, LongTextsCountTheSameAcrossBlocks) {
    for (qsizetype at : {4094, 4095, 4096, 4097, 8191, 12000}) {
        QString text(13000, u'x');
        text.replace(at, 2, QStringLiteral("\r\n"));
        EXPECT_EQ(graphemeCount(text), 12999) << at;
        EXPECT_EQ(lineCount(text), 2) << at;
        text.replace(at + 1, 1, QString(QChar(0x0301)));
        EXPECT_EQ(graphemeCount(text), 13000) << at; // the accent joins no CR
        text[at] = u'y';
        EXPECT_EQ(graphemeCount(text), 12999) << at;
        EXPECT_EQ(lineCount(text), 1) << at;
    }
    QString breaks = QString(5000, u'a') + QString::fromUtf16(u"\u0085\u2028\u2029\x0b\x0c\r\r\n");
    EXPECT_EQ(lineCount(breaks), 8);
    EXPECT_EQ(lineCount(breaks + breaks), 15);
}

TEST(TextGraphemes, CountsAsTheBoundaryFinderOnMixedTexts) {
    const char16_t alphabet[] = {u'a',   u'\r',  u'\n',  0x0B,   0xE9,   0x02FF, 0x0300,
                                 0x0301, 0x200D, 0x1100, 0x1161, 0xD83C, 0xDDE9, 0x0600};
    std::mt19937 random(11);
    for (int round = 0; round < 2000; ++round) {
        QString text;
        const int length = int(random() % 30);
        for (int i = 0; i < length; ++i) {
            const bool plain = random() % 2 != 0;
            text += QChar(plain ? u'x' : alphabet[random() % std::size(alphabet)]);
        }
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
        qsizetype expected = 0;
        while (finder.toNextBoundary() != -1)
            ++expected;
        EXPECT_EQ(graphemeCount(text), expected) << round;
    }
}

TEST(TextLineEndings, FirstBreakDecidesAndLfTextTakesIt) {
    EXPECT_EQ(dominantLineEnding(u"one line"), "\n");
    EXPECT_EQ(dominantLineEnding(u"a\r\nb\nc"), "\r\n");
    EXPECT_EQ(dominantLineEnding(u"a\rb"), "\r");
    EXPECT_EQ(withLineEnding("a\nb\n", "\r\n"), "a\r\nb\r\n");
    EXPECT_EQ(withLineEnding("a\nb", "\n"), "a\nb");
}

TEST(TextTrim, HorizontalWhitespaceOnlyUnlessAsked) {
    const QString nbsp = QString::fromUtf16(u"\u00a0\u2003x y\t ");
    EXPECT_EQ(trimmed(nbsp), "x y");
    EXPECT_EQ(trimmed(u"\n x \n"), "\n x \n");
    EXPECT_EQ(trimmedWhitespaceAndNewlines(u"\n\t x y \r\n"), "x y");
    EXPECT_EQ(trimmedNewlines(u"\n\n  x \n"), "  x ");
}

TEST(TextGraphemes, CountsUserPerceivedCharacters) {
    const QString combining = QString::fromUtf16(u"e\u0301");           // é as e + accent
    const QString family = QString::fromUtf16(u"\U0001F44D\U0001F3FD"); // thumbs up, skin tone
    const QString flag = QString::fromUtf16(u"\U0001F1E9\U0001F1EA");   // regional indicators
    EXPECT_EQ(graphemeCount(u""), 0);
    EXPECT_EQ(graphemeCount(u"abc"), 3);
    EXPECT_EQ(graphemeCount(u"a\r\nb"), 3);
    EXPECT_EQ(graphemeCount(combining), 1);
    EXPECT_EQ(graphemeCount(family + flag + "x"), 3);

    const QString text = "a" + combining + family + "z";
    EXPECT_EQ(graphemeToUtf16(text, 0), 0);
    EXPECT_EQ(graphemeToUtf16(text, 2), 3);
    EXPECT_EQ(graphemeToUtf16(text, 3), 3 + family.size());
    EXPECT_EQ(graphemeToUtf16(text, 99), text.size());
    EXPECT_EQ(utf16ToGrapheme(text, 3), 2);
    EXPECT_EQ(utf16ToGrapheme(text, 2), 1); // inside the accented e
    EXPECT_EQ(utf16ToGrapheme(text, text.size()), 4);
    EXPECT_EQ(leftGraphemes(text, 2), "a" + combining);

    EXPECT_EQ(graphemes(text + "\r\n"), QStringList({"a", combining, family, "z", "\r\n"}));
    EXPECT_TRUE(graphemes(u"").isEmpty());
}
