#pragma once

#include <QString>
#include <QStringView>
#include <QTextFormat>

class QTextBlock;
class QTextCursor;

// What the raw editor's sources share: how its document marks the soft
// breaks that part a long line (breaks the file's text never holds), when a
// line is long enough to part, and which break a user's Enter gives.
namespace rawtext {

// A run of more characters than this without a space or a break (a minified
// file, a long key) makes wrapping at word boundaries slow: every wrapped row
// of it looks through the rest of the run for the end of the word.
inline constexpr qsizetype longRun = 1000;

// Marks a soft break. It lives on the break's own character format, so undo
// and redo bring it back with the break.
inline constexpr int softBreakProperty = QTextFormat::UserProperty + 1;

// A block longer than this is parted into pieces of about half of it.
inline constexpr qsizetype longestBlock = 8192;

// The break a user's Enter should produce in this text.
QString typedLineEnding(const QString& text);

// Whether `text` holds a run of more than longRun characters without a space
// or a break.
bool hasLongRun(QStringView text);

// Whether `block` follows a soft break rather than a break of the text.
bool startsWithSoftBreak(const QTextBlock& block);

// The format of text typed at `cursor`, for a break of the text or a soft one:
// typing after a soft break would otherwise carry its mark along.
QTextCharFormat breakFormat(const QTextCursor& cursor, bool soft);

// Whether the document holds a block longer than longestBlock once `text` is
// shown: CR, LF and U+2029 part its blocks.
bool hasLongBlock(QStringView text);

} // namespace rawtext
