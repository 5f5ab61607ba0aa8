#pragma once

#include <QString>
#include <QStringView>
#include <QTextOption>

#include <functional>

class QFont;
class QFontMetrics;

// Text from files is shown a line at a time, and a line lays out only what it
// could show: a text of megabytes costs what its shown lines do.
//
// A grapheme cluster (a letter with its accents, an emoji sequence) is laid
// out whole, and shaping one costs with the square of its length. No script
// needs one longer than `longestCluster` UTF-16 units; a longer one (a letter
// under thousands of combining marks) is cut that many units in, and a line
// ends there: what shows of the text ends there too, since the rest of it
// would show as accents on nothing.
constexpr qsizetype longestCluster = 64;

// The most UTF-16 units a line `width` pixels wide holds (and never fewer than
// two clusters' worth). Written text takes more than a pixel a unit in any
// font the app uses, accents, joiners and emoji sequences included: a line
// that runs on past that is of characters that take no room (marks, joiners,
// spaces of no width), and is cut there.
qsizetype lineCharacterLimit(int width);

// Where a text shown from its beginning is cut to hold at most `limit` units:
// after its last whole grapheme cluster there, or inside the first cluster
// longer than `longestCluster`, that many units into it (never between the
// two halves of a surrogate pair). A text within `limit` and with no such
// cluster is not cut: `at` is its length. Reads the text only a little past
// `limit`.
struct TextCut {
    qsizetype at = 0;
    // The cut is inside a cluster longer than longestCluster: a line ends
    // there whatever follows.
    bool insideCluster = false;
};
TextCut cutText(QStringView text, qsizetype limit);

// `text` on one line of `width` pixels, cut where it runs out with an
// ellipsis at the end (Qt::ElideRight) or in the middle (Qt::ElideMiddle), as
// QFontMetrics::elidedText cuts it. Only the beginning (and, in the middle,
// the end) that such a line could show is laid out, so that a megabyte costs
// what a line does; a text that runs on past it is cut there.
QString elidedLine(const QFontMetrics& metrics, QStringView text, Qt::TextElideMode mode,
                   int width);

// Whether `text` shows whole on one line of `width` pixels (elidedLine leaves
// it as it is). Lays out no more than such a line could show.
bool fitsOnLine(const QFontMetrics& metrics, QStringView text, int width);

// The width of `text` on one line, of its beginning alone when it is longer
// than a few hundred units (cut as cutText cuts it): more than a thousand
// pixels in any font the app uses, wider than a column of the window.
// Measuring a megabyte costs what laying it out does, and a layout asks a
// widget's size hint many times over.
int measuredWidth(const QFontMetrics& metrics, QStringView text);

// A line as laid out: where its text starts in the whole text, how many units
// it holds and how tall it stands.
struct LaidOutLine {
    qsizetype start = 0;
    qsizetype length = 0;
    qreal height = 0;
    // It ends inside a cluster longer than longestCluster: the next line
    // starts with the rest of that cluster.
    bool endsInsideCluster = false;
};

// Takes each laid-out line in turn; returns whether it wants the next one.
using LineTaker = std::function<bool(const LaidOutLine& line)>;

// Lays out the paragraph text[start, end) (it holds no line break), each line
// at most `width` wide and lineCharacterLimit(width) units long, and hands its
// lines to `take` in order until `take` returns false; returns false then,
// true when every line was handed over. Only the lines handed over are laid
// out, however long the paragraph: Qt lays a paragraph out whole, and in a
// word with no place to break it does so in a time that grows with the
// square of the word's length. So the paragraph is laid out a piece at a
// time. A line's breaks depend on the text from its start alone, so each
// piece hands over its lines but the last, which the piece's end may have cut
// short, and the next piece starts with that line.
bool layOutParagraph(const QString& text, qsizetype start, qsizetype end, const QFont& font,
                     int width, QTextOption::WrapMode wrap, const LineTaker& take);
