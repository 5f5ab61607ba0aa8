#include "platform/text.h"

#include <gtest/gtest.h>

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
