#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// One implementation of each text rule the app relies on. Character counts are
// user-perceived characters (extended grapheme clusters); lines break at LF, VT,
// FF, CR, NEL, U+2028 and U+2029, with CR LF counting as a single break.
namespace textutil {

inline bool isNewline(QChar c) {
    const char16_t u = c.unicode();
    // Most characters are above CR and below NEL: one comparison rules them out.
    if (u > 0x0D && u < 0x85)
        return false;
    return (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
}
// Whether the text holds a line break or a control character: such a text
// cannot name a file or folder that the user can see and type.
bool hasLineBreakOrControl(QStringView text);
// Whether the text holds an invisible formatting character: a direction
// override or mark (U+202E, U+200E), a zero-width space (U+200B), a word
// joiner, a soft hyphen, a tag character. A name holding one reads as another
// name, or as nothing. The two joiners (U+200C, U+200D) count only where they
// join nothing: they shape emoji sequences and the words of some scripts.
bool hasInvisibleCharacter(QStringView text);
// Whether the character `c`, between `before` and `after` (0 at the text's
// start or end), is such a character. A joiner joins something only between
// two characters that are not ASCII and that it can join: letters and marks
// of a script that joins or stacks its letters (Arabic, Devanagari...), and
// for U+200D the pictographs, skin tones and selectors of an emoji sequence,
// told by their emoji properties rather than their category (U+2194, a math
// symbol, is the arrow of an emoji). What follows a joiner must start
// something: a selector, an accent or a skin tone right after it belongs to no
// character the joiner could join.
bool isInvisibleCharacter(char32_t c, char32_t before, char32_t after);
// A name (of a file, a folder, a skill, a project) as it can be shown on one
// line and read as it is: line breaks, control and invisible characters are
// spelt out as escapes ("\n", "\u202e"). A direction override left in would
// turn the rest of the name, and of the sentence around it, back to front.
QString shownName(QStringView name);
// Whether the four units from `units` may hold a line break (a unit below 0x0E
// or at or above 0x80). Scans over whole texts skip the many runs of four that
// cannot in one test.
bool mayHoldLineBreak(const char16_t* units);
// Whether the text holds a unit at or above 0x8000, where surrogates lie: most
// texts hold none and are valid UTF-16 without a closer look.
bool mayHoldSurrogates(QStringView text);
// QStringView::isValidUtf16, at the speed of a plain scan for the usual text.
bool isValidUtf16(QStringView text);
// Space, tab and the other Unicode space separators.
inline bool isHorizontalWhitespace(QChar c) {
    const char16_t u = c.unicode();
    // Space and tab are the only ones below U+0080; most characters are there.
    if (u < 0x80)
        return u == u' ' || u == u'\t';
    return c.category() == QChar::Separator_Space;
}

// The text without one leading byte-order mark (U+FEFF). Editors on some
// systems start a UTF-8 file with one; it is no part of what the file says.
QStringView withoutByteOrderMark(QStringView text);

// Splits at every line break; a text ending in a break ends with an empty line,
// and the empty text is one empty line.
QStringList splitLines(QStringView text);
// The same lines as views into the text, for scans that keep none of them.
QList<QStringView> splitLineViews(QStringView text);
// Number of lines splitLines would give, without building them.
qsizetype lineCount(QStringView text);

// The text on one line: each line break (CR LF counting as one) becomes a
// space. What a one-line field takes in, where a break would end the line the
// value is written on.
QString lineBreaksAsSpaces(QStringView text);

// The first line break of the text ("\r\n", "\n", "\r", ...), or "\n" when it has none.
QString dominantLineEnding(QStringView text);
// Replaces every "\n" of an LF text by `ending`.
QString withLineEnding(const QString& lfText, const QString& ending);

// `text` without the characters `cut` holds for at either end.
template <typename Cut> QStringView trimmedBy(QStringView text, Cut cut) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && cut(text[begin]))
        ++begin;
    while (end > begin && cut(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

// Trimmed of horizontal whitespace at both ends.
QString trimmed(QStringView text);
// The same, as a view into the text: for tests that keep nothing.
inline QStringView trimmedView(QStringView text) {
    return trimmedBy(text, isHorizontalWhitespace);
}
// Trimmed of horizontal whitespace and line breaks at both ends.
QString trimmedWhitespaceAndNewlines(QStringView text);
// Trimmed of line breaks only at both ends.
QString trimmedNewlines(QStringView text);

qsizetype graphemeCount(QStringView text);
// UTF-16 offset of the grapheme boundary `graphemes` characters in (clamped to the text).
qsizetype graphemeToUtf16(QStringView text, qsizetype graphemes);
// Number of whole characters before `utf16Offset` (an offset inside a character counts
// the character as not yet reached).
qsizetype utf16ToGrapheme(QStringView text, qsizetype utf16Offset);
// The text's characters in order, each as its own string.
QStringList graphemes(QStringView text);
// The first `graphemes` characters of the text.
QString leftGraphemes(QStringView text, qsizetype graphemes);
// Where the change from `before` to `after` ends in `after` (UTF-16 offset):
// the caret an undo or redo of that change leaves behind.
qsizetype changeEnd(QStringView before, QStringView after);

// The noun for `count` things: `singular` for exactly one, else `plural`.
QString countNoun(qsizetype count, const QString& singular, const QString& plural);
// The count, a space and its noun: "1 section", "0 sections", "12 sections".
QString countText(qsizetype count, const QString& singular, const QString& plural);

// Orders texts by Unicode scalar values (code points), which differs from the
// UTF-16 order of QString's operator< for characters above U+FFFF.
bool codePointLess(QStringView a, QStringView b);

// Whether `search` occurs in `text` as typed: a literal substring, ignoring
// case and whether accents are composed or decomposed (names may come in
// either form). An empty search is found everywhere.
bool containsText(const QString& text, const QString& search);

} // namespace textutil
