/*
 * Tests the text helpers on fixed tables and on random input: splitting and counting lines,
 * counting graphemes and converting offsets, spelling out hidden characters in names, detecting
 * and applying line endings, and trimming. Most tests loop over a table of cases and attach each
 * case to its failures. QTextBoundaryFinder is the reference for grapheme counts on random mixed
 * texts.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

#include <QTextBoundaryFinder>

#include <random>

using namespace textutil;

// The count of lines is always one more than the count of breaks. An empty text is one empty line,
// and a trailing break adds an empty last line.
TEST(TextSplitLines, BreaksOncePerLineBreakWithCrLfAsOne) {
    struct Case {
        QString text;
        QStringList lines;
    };
    // Only CR LF pairs up, so "a\r\rb" and "a\n\rb" each hold two breaks and three lines, while
    // "\r\n\r\n" holds two breaks and three empty lines.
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
    // splitLines, lineCount and splitLineViews are held to the same expected lines, so the three
    // must agree on every case.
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
    // The positions sit on and around multiples of 4096 so that a CR LF pair falls on either side
    // of a block edge.
    for (qsizetype at : {4094, 4095, 4096, 4097, 8191, 12000}) {
        QString text(13000, u'x');
        // The text keeps its length of 13000, and CR LF is one grapheme, so 12999 are expected.
        text.replace(at, 2, QStringLiteral("\r\n"));
        EXPECT_EQ(graphemeCount(text), 12999) << at;
        EXPECT_EQ(lineCount(text), 2) << at;
        // An accent after a CR does not join it, so the CR and the accent are two graphemes and
        // the count goes back to 13000.
        text.replace(at + 1, 1, QString(QChar(0x0301)));
        EXPECT_EQ(graphemeCount(text), 13000) << at; // the accent joins no CR
        // With the CR replaced by a letter, the accent joins the "y", giving 12999 graphemes and
        // no break left, hence one line.
        text[at] = u'y';
        EXPECT_EQ(graphemeCount(text), 12999) << at;
        EXPECT_EQ(lineCount(text), 1) << at;
    }
    // Seven breaks follow the 5000 letters, with the final CR LF counted once, which gives 8
    // lines.
    QString breaks = QString(5000, u'a') + QString::fromUtf16(u"\u0085\u2028\u2029\x0b\x0c\r\r\n");
    EXPECT_EQ(lineCount(breaks), 8);
    // Doubling the text gives 14 breaks and 15 lines, so the trailing CR LF of the first half must
    // not pair with anything in the second half.
    EXPECT_EQ(lineCount(breaks + breaks), 15);
}

TEST(TextGraphemes, CountsAsTheBoundaryFinderOnMixedTexts) {
    const char16_t alphabet[] = {u'a',   u'\r',  u'\n',  0x0B,   0xE9,   0x02FF, 0x0300,
                                 0x0301, 0x200D, 0x1100, 0x1161, 0xD83C, 0xDDE9, 0x0600};
    // A fixed seed draws the same 2000 texts on every run, so a failure can be reproduced by its
    // round number.
    std::mt19937 random(11);
    for (int round = 0; round < 2000; ++round) {
        QString text;
        // Lengths run from 0 to 29 units. About half of the units are "x" and the rest come from
        // the table, so lone surrogates and unpaired marks also occur.
        const int length = int(random() % 30);
        for (int i = 0; i < length; ++i) {
            const bool plain = random() % 2 != 0;
            text += QChar(plain ? u'x' : alphabet[random() % std::size(alphabet)]);
        }
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
        qsizetype expected = 0;
        // Each boundary after the start closes one grapheme, so the number of steps until -1 is
        // the expected count. An empty text gives 0.
        while (finder.toNextBoundary() != -1)
            ++expected;
        EXPECT_EQ(graphemeCount(text), expected) << round;
    }
}

// A name is shown with what makes it read as another spelt out, and nothing
// else. A joiner (U+200C, U+200D) is such a character where it joins
// nothing: at either end, beside ASCII, or beside what no joiner shapes; in
// an emoji sequence (whatever the category of its pictographs: U+2194 is a
// math symbol) and between letters of a script that joins or stacks them, it
// changes what is drawn and stays as it is. A symbol that is no emoji joins
// nothing, and neither does a joiner followed by a selector, an accent or a
// skin tone: those belong to the character before them, which there is the
// joiner.
TEST(TextShownName, SpellsOutHiddenCharactersAndJoinersThatJoinNothing) {
    struct Case {
        const char* what;
        QString name;
        QString shown;
    };
    // The text helper builds a name from a UTF-16 literal, so the escapes above U+FFFF become
    // surrogate pairs.
    const auto text = [](const char16_t* units) { return QString::fromUtf16(units); };
    const QList<Case> cases{
        {"plain", "pdf-tools.mdc", "pdf-tools.mdc"},
        {"a direction override", text(u"invoice\u202Etxt.exe"), "invoice\\u202etxt.exe"},
        {"a zero-width space", text(u"ab\u200Bcd"), "ab\\u200bcd"},
        {"a tag character", text(u"ab\U000E0041"), "ab\\U000e0041"},
        {"a joiner between ASCII letters", text(u"ab\u200Dcd.mdc"), "ab\\u200dcd.mdc"},
        {"a non-joiner between ASCII letters", text(u"ab\u200Ccd.mdc"), "ab\\u200ccd.mdc"},
        {"a joiner first", text(u"\u200D\U0001F468"), text(u"\\u200d\U0001F468")},
        {"a joiner last", text(u"\U0001F468\u200D"), text(u"\U0001F468\\u200d")},
        {"a non-joiner last", text(u"\u0645\u06CC\u200C"), text(u"\u0645\u06CC\\u200c")},
        {"a non-joiner before a dot", text(u"\u0645\u06CC\u200C.md"),
         text(u"\u0645\u06CC\\u200c.md")},
        {"a joiner after an ASCII letter", text(u"a\u200D\U0001F308"), text(u"a\\u200d\U0001F308")},
        {"a joiner between Latin letters", text(u"caf\u00E9\u200D\u00E8"),
         text(u"caf\u00E9\\u200d\u00E8")},
        {"a joiner between Cyrillic letters", text(u"\u0434\u200D\u0430"),
         text(u"\u0434\\u200d\u0430")},
        {"a non-joiner between emoji", text(u"\U0001F600\u200C\U0001F600"),
         text(u"\U0001F600\\u200c\U0001F600")},
        {"two joiners in a row", text(u"\u0915\u094D\u200D\u200D\u0937"),
         text(u"\u0915\u094D\\u200d\\u200d\u0937")},
        {"a family", text(u"\U0001F468\u200D\U0001F469\u200D\U0001F467"),
         text(u"\U0001F468\u200D\U0001F469\u200D\U0001F467")},
        {"a rainbow flag", text(u"\U0001F3F3\uFE0F\u200D\U0001F308.mdc"),
         text(u"\U0001F3F3\uFE0F\u200D\U0001F308.mdc")},
        {"a skin tone", text(u"\U0001F469\U0001F3FD\u200D\U0001F4BB"),
         text(u"\U0001F469\U0001F3FD\u200D\U0001F4BB")},
        {"a Devanagari half form", text(u"\u0915\u094D\u200D\u0937"),
         text(u"\u0915\u094D\u200D\u0937")},
        {"a Devanagari non-joiner", text(u"\u0915\u094D\u200C\u0937"),
         text(u"\u0915\u094D\u200C\u0937")},
        {"a Persian word", text(u"\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645.md"),
         text(u"\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645.md")},
        {"an Arabic letter with a vowel mark", text(u"\u0644\u064E\u200D\u0627"),
         text(u"\u0644\u064E\u200D\u0627")},
        {"a head shaking sideways", text(u"\U0001F642\u200D\u2194\uFE0F.mdc"),
         text(u"\U0001F642\u200D\u2194\uFE0F.mdc")},
        {"a heart on fire", text(u"\u2764\uFE0F\u200D\U0001F525"),
         text(u"\u2764\uFE0F\u200D\U0001F525")},
        {"a person with white hair", text(u"\U0001F9D1\u200D\U0001F9B3"),
         text(u"\U0001F9D1\u200D\U0001F9B3")},
        {"a joiner between arrows that are no emoji", text(u"\u2190\u200D\u2192"),
         text(u"\u2190\\u200d\u2192")},
        {"a joiner between box-drawing symbols", text(u"\u2500\u200D\u2500"),
         text(u"\u2500\\u200d\u2500")},
        {"a joiner between flag letters", text(u"\U0001F1FA\u200D\U0001F1F8"),
         text(u"\U0001F1FA\\u200d\U0001F1F8")},
        {"a joiner between an emoji and a letter", text(u"\U0001F642\u200D\u00E9"),
         text(u"\U0001F642\\u200d\u00E9")},
        {"a joiner after an emoji's selector, last", text(u"\u2764\uFE0F\u200D"),
         text(u"\u2764\uFE0F\\u200d")},
        {"a joiner before a selector, last", text(u"\U0001F642\u200D\uFE0F"),
         text(u"\U0001F642\\u200d\uFE0F")},
        {"a joiner between selectors", text(u"x\uFE0F\u200D\uFE0Fy"),
         text(u"x\uFE0F\\u200d\uFE0Fy")},
        {"a joiner before a selector that comes before an emoji",
         text(u"\u2764\u200D\uFE0F\U0001F525"), text(u"\u2764\\u200d\uFE0F\U0001F525")},
        {"a joiner before a skin tone", text(u"\U0001F642\u200D\U0001F3FD"),
         text(u"\U0001F642\\u200d\U0001F3FD")},
        {"a joiner before a combining accent", text(u"\u0628\u200D\u0301\u0628"),
         text(u"\u0628\\u200d\u0301\u0628")},
        {"a joiner after a letter's selector", text(u"a\uFE0F\u200D\U0001F308"),
         text(u"a\uFE0F\\u200d\U0001F308")},
        {"a joiner after a selector and an accent at the start",
         text(u"\uFE0F\u0301\u200D\U0001F308"), text(u"\uFE0F\u0301\\u200d\U0001F308")},
        {"fire in a heart", text(u"\u2764\uFE0F\u200D\U0001F525"),
         text(u"\u2764\uFE0F\u200D\U0001F525")},
        {"a kiss with skin tones",
         text(u"\U0001F9D1\U0001F3FB\u200D\u2764\uFE0F\u200D\U0001F48B\u200D\U0001F9D1\U0001F3FC"),
         text(u"\U0001F9D1\U0001F3FB\u200D\u2764\uFE0F\u200D\U0001F48B\u200D\U0001F9D1\U0001F3FC")},
        {"a Bengali ra with ya-phala", text(u"\u09B0\u200D\u09CD\u09AF"),
         text(u"\u09B0\u200D\u09CD\u09AF")},
    };
    // The names are compared as std::string so that a failure prints both names readably.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(shownName(c.name).toStdString(), c.shown.toStdString());
        // A name counts as having an invisible character exactly when shownName changes it.
        EXPECT_EQ(hasInvisibleCharacter(c.name), c.shown != c.name);
    }
}

TEST(TextLineEndings, FirstBreakDecidesAndLfTextTakesIt) {
    // A text with no break takes LF.
    EXPECT_EQ(dominantLineEnding(u"one line"), "\n");
    // The first break decides the ending even when a later break is a plain LF.
    EXPECT_EQ(dominantLineEnding(u"a\r\nb\nc"), "\r\n");
    EXPECT_EQ(dominantLineEnding(u"a\rb"), "\r");
    EXPECT_EQ(withLineEnding("a\nb\n", "\r\n"), "a\r\nb\r\n");
    // Converting to LF leaves LF text as it was.
    EXPECT_EQ(withLineEnding("a\nb", "\n"), "a\nb");
}

TEST(TextTrim, HorizontalWhitespaceOnlyUnlessAsked) {
    const QString nbsp = QString::fromUtf16(u"\u00a0\u2003x y\t ");
    // No-break space, em space, tab and space all count as horizontal whitespace and are trimmed.
    EXPECT_EQ(trimmed(nbsp), "x y");
    // trimmed stops at a newline, so the spaces inside the newlines stay as well.
    EXPECT_EQ(trimmed(u"\n x \n"), "\n x \n");
    EXPECT_EQ(trimmedWhitespaceAndNewlines(u"\n\t x y \r\n"), "x y");
    // trimmedNewlines removes only the line breaks and keeps the surrounding spaces.
    EXPECT_EQ(trimmedNewlines(u"\n\n  x \n"), "  x ");
}

TEST(TextGraphemes, CountsUserPerceivedCharacters) {
    const QString combining = QString::fromUtf16(u"e\u0301");           // é as e + accent
    const QString family = QString::fromUtf16(u"\U0001F44D\U0001F3FD"); // thumbs up, skin tone
    const QString flag = QString::fromUtf16(u"\U0001F1E9\U0001F1EA");   // regional indicators
    EXPECT_EQ(graphemeCount(u""), 0);
    EXPECT_EQ(graphemeCount(u"abc"), 3);
    // CR LF is one grapheme: "a", CR LF and "b" make 3.
    EXPECT_EQ(graphemeCount(u"a\r\nb"), 3);
    EXPECT_EQ(graphemeCount(combining), 1);
    // The emoji with its skin tone is one grapheme and the pair of regional indicators is another,
    // so with "x" there are 3.
    EXPECT_EQ(graphemeCount(family + flag + "x"), 3);

    const QString text = "a" + combining + family + "z";
    EXPECT_EQ(graphemeToUtf16(text, 0), 0);
    // "a" takes 1 unit and the accented e takes 2, so the third grapheme starts at unit 3. The
    // thumbs-up emoji with its skin tone takes 4 units, so grapheme 3 starts at 7.
    EXPECT_EQ(graphemeToUtf16(text, 2), 3);
    EXPECT_EQ(graphemeToUtf16(text, 3), 3 + family.size());
    // An index past the end gives the text's length.
    EXPECT_EQ(graphemeToUtf16(text, 99), text.size());
    EXPECT_EQ(utf16ToGrapheme(text, 3), 2);
    // Unit 2 falls inside the accented e, so the result rounds down to the grapheme that holds it.
    EXPECT_EQ(utf16ToGrapheme(text, 2), 1); // inside the accented e
    EXPECT_EQ(utf16ToGrapheme(text, text.size()), 4);
    EXPECT_EQ(leftGraphemes(text, 2), "a" + combining);

    // graphemes returns each cluster as one string, with CR LF kept together.
    EXPECT_EQ(graphemes(text + "\r\n"), QStringList({"a", combining, family, "z", "\r\n"}));
    EXPECT_TRUE(graphemes(u"").isEmpty());
}
