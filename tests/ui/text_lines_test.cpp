#include "ui/text_lines.h"
#include "ui/type_scale.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QTextLayout>

namespace {

QString repeated(const QString& unit, qsizetype size) {
    QString text;
    while (text.size() < size)
        text += unit;
    return text;
}

const QChar acute(0x0301);

// Where a text is cut, in UTF-16 units: never between a letter and its
// accents, inside an emoji sequence or between the halves of a surrogate
// pair, but inside a cluster longer than any script needs.
TEST(TextLines, ACutKeepsCharactersWholeButForOnesOfThousandsOfMarks) {
    // A combining mark outside the basic plane: two units each.
    const QString tremolo = QString::fromUcs4(U"\U0001D167");
    const struct {
        const char* name;
        QString text;
        qsizetype limit;
        TextCut cut;
    } cases[] = {
        {"prose", QStringLiteral("abc def"), 5, {5, false}},
        {"within the limit", QStringLiteral("abc"), 10, {3, false}},
        {"a letter apart from its accent", QStringLiteral("ae\u0301b"), 2, {1, false}},
        {"an emoji sequence",
         QStringLiteral("x\U0001F469\u200D\U0001F469\u200D\U0001F467y"),
         5,
         {1, false}},
        {"a surrogate pair", QStringLiteral("a\U0001F600b"), 2, {1, false}},
        {"a letter under 100 accents", u'a' + QString(100, acute), 1000, {longestCluster, true}},
        {"the same after a word, past the limit",
         QStringLiteral("ab c") + QString(100, acute),
         10,
         {3, false}},
        {"the same after a word, within the limit",
         QStringLiteral("ab c") + QString(100, acute),
         100,
         {3 + longestCluster, true}},
        {"a letter under 50 accents of two units",
         u'a' + tremolo.repeated(50),
         1000,
         {longestCluster + 1, true}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const TextCut cut = cutText(each.text, each.limit);
        EXPECT_EQ(cut.at, each.cut.at);
        EXPECT_EQ(cut.insideCluster, each.cut.insideCluster);
    }
}

// Laid out a piece at a time, an ordinary paragraph breaks into the lines
// Qt gives it laid out whole, at any width and in either wrap mode; but a
// word wider than the line, which Qt lets run past it when it wraps between
// words alone, is cut where the line may hold no more.
TEST(TextLines, AParagraphBreaksAsWhenLaidOutWhole) {
    const QString word = repeated(QStringLiteral("ExtractsTheTextOfEveryPage"), 3000);
    const QString texts[] = {
        repeated(QStringLiteral("Extracts the text of every page and checks it. "), 3000),
        word,
        repeated(QStringLiteral("Tie\u0302\u0301ng Vie\u0323\u0302t. "), 3000),
        repeated(QStringLiteral("\U0001F469\u200D\U0001F469\u200D\U0001F467 \U0001F44D\U0001F3FD "),
                 3000),
    };
    const QFont font = textFont(TextStyle::caption);
    for (const QString& text : texts) {
        for (const int width : {40, 150, 400}) {
            for (const auto wrap :
                 {QTextOption::WrapAtWordBoundaryOrAnywhere, QTextOption::WordWrap}) {
                SCOPED_TRACE(text.left(12).toStdString() + " at " + std::to_string(width));
                QList<std::pair<qsizetype, qsizetype>> expected;
                if (text == word && wrap == QTextOption::WordWrap) {
                    const qsizetype most = lineCharacterLimit(width);
                    for (qsizetype start = 0; start < text.size(); start += most)
                        expected.append({start, std::min(most, text.size() - start)});
                } else {
                    QTextLayout whole(text, font);
                    QTextOption option;
                    option.setWrapMode(wrap);
                    whole.setTextOption(option);
                    whole.beginLayout();
                    for (QTextLine line = whole.createLine(); line.isValid();
                         line = whole.createLine()) {
                        line.setLineWidth(width);
                        expected.append({line.textStart(), line.textLength()});
                    }
                    whole.endLayout();
                }
                QList<std::pair<qsizetype, qsizetype>> pieces;
                EXPECT_TRUE(layOutParagraph(text, 0, text.size(), font, width, wrap,
                                            [&](const LaidOutLine& line) {
                                                EXPECT_FALSE(line.endsInsideCluster);
                                                pieces.append({line.start, line.length});
                                                return true;
                                            }));
                EXPECT_EQ(pieces, expected);
            }
        }
    }
}

// A letter under a hundred thousand accents: one character to Qt, which
// shapes it at a cost that grows with the square of its length. Its lines
// come in pieces no longer than longestCluster, the first of them saying
// that it ends inside it, and only the lines taken are laid out.
TEST(TextLines, ACharacterOfThousandsOfMarksIsLaidOutInPieces) {
    const QString text = u'a' + QString(100000, acute);
    QList<LaidOutLine> lines;
    EXPECT_FALSE(layOutParagraph(text, 0, text.size(), textFont(TextStyle::caption), 200,
                                 QTextOption::WrapAtWordBoundaryOrAnywhere,
                                 [&](const LaidOutLine& line) {
                                     lines.append(line);
                                     return lines.size() < 40;
                                 }));
    ASSERT_EQ(lines.size(), 40);
    qsizetype start = 0;
    for (const LaidOutLine& line : std::as_const(lines)) {
        EXPECT_EQ(line.start, start);
        EXPECT_EQ(line.length, longestCluster);
        EXPECT_TRUE(line.endsInsideCluster);
        start += line.length;
    }
}

// On one line, a text of a megabyte is cut where the line runs out, and one
// of a megabyte of marks after its first of them, each with an ellipsis; a
// text that fits is left as it is.
TEST(TextLines, OneLineOfAMegabyteShowsItsEnds) {
    const QFontMetrics metrics(textFont(TextStyle::caption));
    const int width = 200;
    const QString prose = repeated(QStringLiteral("Extracts the text of every page. "), 1 << 20);
    const QString marks = u'a' + QString(1 << 20, acute);

    const QString right = elidedLine(metrics, prose, Qt::ElideRight, width);
    EXPECT_TRUE(right.endsWith(u'…'));
    EXPECT_TRUE(prose.startsWith(right.chopped(1)));
    EXPECT_LE(metrics.horizontalAdvance(right), width);
    EXPECT_FALSE(fitsOnLine(metrics, prose, width));

    const QString middle =
        elidedLine(metrics, prose + QStringLiteral("END"), Qt::ElideMiddle, width);
    EXPECT_TRUE(middle.startsWith(QStringLiteral("Extracts"))) << middle.toStdString();
    EXPECT_TRUE(middle.endsWith(QStringLiteral("END"))) << middle.toStdString();
    EXPECT_TRUE(middle.contains(u'…'));

    EXPECT_EQ(elidedLine(metrics, marks, Qt::ElideRight, width),
              marks.first(longestCluster) + u'…');
    EXPECT_FALSE(fitsOnLine(metrics, marks, width));

    EXPECT_EQ(elidedLine(metrics, QStringLiteral("Short."), Qt::ElideRight, width), "Short.");
    EXPECT_TRUE(fitsOnLine(metrics, QStringLiteral("Short."), width));
}

} // namespace
