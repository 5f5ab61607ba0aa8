#pragma once

#include <QString>
#include <QTextOption>

#include <functional>

class QFont;
class QTextLine;

// Hands each laid-out line to the taker with where its text starts in the
// whole text; the taker returns whether it wants the next line.
using LineTaker = std::function<bool(const QTextLine& line, qsizetype start)>;

// Lays out the paragraph text[start, end) (it holds no line break), each line
// at most `width` wide, and hands its lines to `take` in order until `take`
// returns false; returns false then, true when every line was handed over.
// Only the lines handed over are laid out, however long the paragraph: Qt
// lays a paragraph out whole, and in a word with no place to break it does
// so in a time that grows with the square of the word's length. So the
// paragraph is laid out a piece at a time. A line's breaks depend on the text
// from its start alone, so each piece hands over its lines but the last,
// which the piece's end may have cut short, and the next piece starts with
// that line.
bool layOutParagraph(const QString& text, qsizetype start, qsizetype end, const QFont& font,
                     int width, QTextOption::WrapMode wrap, const LineTaker& take);
