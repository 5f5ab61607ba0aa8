#include "platform/text.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <optional>

namespace textutil {

bool hasLineBreakOrControl(QStringView text) {
    for (QChar c : text) {
        if (c.category() == QChar::Other_Control || isNewline(c))
            return true;
    }
    return false;
}

QString lineBreaksAsSpaces(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isNewline(text[i])) {
            out += text[i];
            continue;
        }
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        out += u' ';
    }
    return out;
}

namespace {

// The scripts whose letters join their neighbours (Arabic, Syriac, N'Ko,
// Mongolian...) or stack through a virama (Devanagari, Bengali, Sinhala...):
// those a joiner between letters draws differently. Read off the characters
// Qt knows, so no script is left out by a list.
bool isJoiningScript(QChar::Script script) {
    static const std::array<bool, QChar::ScriptCount> joining = [] {
        std::array<bool, QChar::ScriptCount> scripts{};
        for (char32_t c = 0x80; c < 0x20000; ++c) {
            const QChar::JoiningType type = QChar::joiningType(c);
            if (type == QChar::Joining_Dual || type == QChar::Joining_Left ||
                type == QChar::Joining_Right || QChar::combiningClass(c) == 9)
                scripts[QChar::script(c)] = true;
        }
        scripts[QChar::Script_Common] = false;
        scripts[QChar::Script_Inherited] = false;
        return scripts;
    }();
    return joining[script];
}

struct CodePointRange {
    char32_t first;
    char32_t last;
};

// Unicode's Extended_Pictographic characters (emoji-data.txt, Unicode 15): the
// pictographs an emoji ZWJ sequence joins, whatever their general category
// (U+2194 of the head shaking sideways is a math symbol, U+203C punctuation),
// with the unassigned code points of the emoji blocks, so that the sequences
// of later emoji join too.
constexpr CodePointRange pictographs[] = {
    {0x00A9, 0x00A9},   {0x00AE, 0x00AE},   {0x203C, 0x203C},   {0x2049, 0x2049},
    {0x2122, 0x2122},   {0x2139, 0x2139},   {0x2194, 0x2199},   {0x21A9, 0x21AA},
    {0x231A, 0x231B},   {0x2328, 0x2328},   {0x2388, 0x2388},   {0x23CF, 0x23CF},
    {0x23E9, 0x23F3},   {0x23F8, 0x23FA},   {0x24C2, 0x24C2},   {0x25AA, 0x25AB},
    {0x25B6, 0x25B6},   {0x25C0, 0x25C0},   {0x25FB, 0x25FE},   {0x2600, 0x2605},
    {0x2607, 0x2612},   {0x2614, 0x2685},   {0x2690, 0x2705},   {0x2708, 0x2712},
    {0x2714, 0x2714},   {0x2716, 0x2716},   {0x271D, 0x271D},   {0x2721, 0x2721},
    {0x2728, 0x2728},   {0x2733, 0x2734},   {0x2744, 0x2744},   {0x2747, 0x2747},
    {0x274C, 0x274C},   {0x274E, 0x274E},   {0x2753, 0x2755},   {0x2757, 0x2757},
    {0x2763, 0x2767},   {0x2795, 0x2797},   {0x27A1, 0x27A1},   {0x27B0, 0x27B0},
    {0x27BF, 0x27BF},   {0x2934, 0x2935},   {0x2B05, 0x2B07},   {0x2B1B, 0x2B1C},
    {0x2B50, 0x2B50},   {0x2B55, 0x2B55},   {0x3030, 0x3030},   {0x303D, 0x303D},
    {0x3297, 0x3297},   {0x3299, 0x3299},   {0x1F000, 0x1F0FF}, {0x1F10D, 0x1F10F},
    {0x1F12F, 0x1F12F}, {0x1F16C, 0x1F171}, {0x1F17E, 0x1F17F}, {0x1F18E, 0x1F18E},
    {0x1F191, 0x1F19A}, {0x1F1AD, 0x1F1E5}, {0x1F201, 0x1F20F}, {0x1F21A, 0x1F21A},
    {0x1F22F, 0x1F22F}, {0x1F232, 0x1F23A}, {0x1F23C, 0x1F23F}, {0x1F249, 0x1F3FA},
    {0x1F400, 0x1F53D}, {0x1F546, 0x1F64F}, {0x1F680, 0x1F6FF}, {0x1F774, 0x1F77F},
    {0x1F7D5, 0x1F7FF}, {0x1F80C, 0x1F80F}, {0x1F848, 0x1F84F}, {0x1F85A, 0x1F85F},
    {0x1F888, 0x1F88F}, {0x1F8AE, 0x1F8FF}, {0x1F90C, 0x1F93A}, {0x1F93C, 0x1F945},
    {0x1F947, 0x1FAFF}, {0x1FC00, 0x1FFFD},
};

// The search below needs them in order.
static_assert(std::ranges::adjacent_find(pictographs, [](CodePointRange a, CodePointRange b) {
                  return a.first > a.last || b.first <= a.last;
              }) == std::end(pictographs));

bool isPictograph(char32_t c) {
    const auto* after =
        std::upper_bound(std::begin(pictographs), std::end(pictographs), c,
                         [](char32_t code, CodePointRange range) { return code < range.first; });
    return after != std::begin(pictographs) && c <= std::prev(after)->last;
}

// The five skin tones (Emoji_Modifier), which follow a person inside a
// sequence: "woman, medium skin tone, ZWJ, laptop".
bool isSkinTone(char32_t c) {
    return c >= 0x1F3FB && c <= 0x1F3FF;
}

// Whether the joiner `joiner` can join the character `c` beside it: a letter
// or mark of a joining script, a mark that takes its letter's script (an
// Arabic vowel sign, the emoji selector U+FE0F), or, for U+200D alone, the
// pictograph or skin tone of an emoji sequence. Never ASCII, and never
// nothing (0: the name's start or end). The character after a joiner is held
// to more (joinableAfter).
bool joinable(char32_t joiner, char32_t c) {
    if (c < 0x80)
        return false;
    // Emoji are told by their emoji properties: a symbol that is no emoji
    // (a box-drawing line, a flag's letter) joins nothing.
    if (joiner == 0x200D && (isPictograph(c) || isSkinTone(c)))
        return true;
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return QChar::script(c) == QChar::Script_Inherited || isJoiningScript(QChar::script(c));
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
        return isJoiningScript(QChar::script(c));
    default:
        return false;
    }
}

// Whether the joiner `joiner` can join the character `c` that follows it. A
// selector, an accent or a skin tone belongs to the character before it, and
// right after a joiner that is the joiner: it starts nothing the joiner could
// join, so "\U0001F642\u200d\ufe0f" draws as a plain face. The marks of a
// joining script are no such marks: the joiner takes part in their shaping
// (Bengali ra, joiner, virama, ya draws a whole ra with the ya's sign after
// it, where ra, virama, ya draws the ra as a stroke above the ya).
// A mark of no script of its own (a selector, a general accent): it belongs
// to the character before it.
bool isInheritedMark(char32_t c) {
    const QChar::Category category = QChar::category(c);
    const bool mark = category == QChar::Mark_NonSpacing ||
                      category == QChar::Mark_SpacingCombining || category == QChar::Mark_Enclosing;
    return mark && QChar::script(c) == QChar::Script_Inherited;
}

bool joinableAfter(char32_t joiner, char32_t c) {
    if (isSkinTone(c) || isInheritedMark(c))
        return false;
    return joinable(joiner, c);
}

} // namespace

bool isInvisibleCharacter(char32_t c, char32_t before, char32_t after) {
    if (QChar::category(c) != QChar::Other_Format)
        return false;
    // A joiner changes what is drawn only between two characters it joins;
    // anywhere else it draws as nothing, and "ab\u200dcd" reads as "abcd".
    if (c == 0x200C || c == 0x200D)
        return !joinable(c, before) || !joinableAfter(c, after);
    return true;
}

namespace {

bool isInvisibleAt(const QList<uint>& characters, qsizetype i) {
    // A joiner after a selector or an accent joins the character they belong
    // to: "x\ufe0f\u200d\U0001F308" joins nothing to the rainbow.
    qsizetype before = i - 1;
    const char32_t c = characters[i];
    while ((c == 0x200C || c == 0x200D) && before >= 0 && isInheritedMark(characters[before]))
        --before;
    return isInvisibleCharacter(c, before >= 0 ? characters[before] : 0,
                                i + 1 < characters.size() ? characters[i + 1] : 0);
}

} // namespace

QString shownName(QStringView name) {
    const auto plain = [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; };
    // Most names are plain: no copy of their characters one by one.
    if (std::all_of(name.begin(), name.end(), plain))
        return name.toString();
    QString shown;
    shown.reserve(name.size());
    const QList<uint> characters = name.toUcs4();
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const char32_t c = characters[i];
        const bool invisible = isInvisibleAt(characters, i);
        if (c == u'\n')
            shown += QStringLiteral("\\n");
        else if (c == u'\r')
            shown += QStringLiteral("\\r");
        else if (c == u'\t')
            shown += QStringLiteral("\\t");
        else if (c > 0xFFFF && invisible)
            shown += QStringLiteral("\\U%1").arg(uint(c), 8, 16, QLatin1Char('0'));
        else if (QChar::category(c) == QChar::Other_Control || invisible ||
                 (c <= 0xFFFF && isNewline(QChar(c))))
            shown += QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
        else
            shown += QString::fromUcs4(&c, 1);
    }
    return shown;
}

bool hasInvisibleCharacter(QStringView text) {
    const QList<uint> characters = text.toUcs4();
    for (qsizetype i = 0; i < characters.size(); ++i) {
        if (isInvisibleAt(characters, i))
            return true;
    }
    return false;
}

bool mayHoldLineBreak(const char16_t* units) {
    constexpr quint64 lanes = 0x0001'0001'0001'0001;
    quint64 word;
    std::memcpy(&word, units, sizeof word);
    // A lane below 0x0E borrows into its top bit, which it did not have.
    const quint64 below = (word - lanes * 0x0E) & ~word & (lanes * 0x8000);
    return below != 0 || (word & (lanes * 0xFF80)) != 0;
}

bool mayHoldSurrogates(QStringView text) {
    constexpr quint64 highBits = 0x8000'8000'8000'8000;
    const char16_t* data = text.utf16();
    const qsizetype size = text.size();
    quint64 seen = 0;
    qsizetype i = 0;
    for (; i + 4 <= size; i += 4) {
        quint64 word;
        std::memcpy(&word, data + i, sizeof word);
        seen |= word;
    }
    for (; i < size; ++i)
        seen |= data[i];
    return (seen & highBits) != 0;
}

bool isValidUtf16(QStringView text) {
    return !mayHoldSurrogates(text) || text.isValidUtf16();
}

QStringView withoutByteOrderMark(QStringView text) {
    return text.startsWith(QChar(0xfeff)) ? text.mid(1) : text;
}

namespace {

inline bool isNewlineUnit(char16_t u) {
    // Most characters are above CR and below NEL: one comparison rules them out.
    if (u > 0x0D && u < 0x85)
        return false;
    return (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
}

// Length of the line break starting at i (0 when there is none).
inline qsizetype breakLength(const char16_t* data, qsizetype size, qsizetype i) {
    if (!isNewlineUnit(data[i]))
        return 0;
    if (data[i] == u'\r' && i + 1 < size && data[i + 1] == u'\n')
        return 2;
    return 1;
}

// CR followed by LF in data[begin, end), where data[end] may still be read.
qsizetype crLfPairs(const char16_t* data, qsizetype begin, qsizetype end) {
    qsizetype pairs = 0;
    for (qsizetype i = begin; i < end; ++i)
        pairs += qsizetype((data[i] == u'\r') & (data[i + 1] == u'\n'));
    return pairs;
}

// Below U+0300 no character joins its neighbour into one grapheme, except CR
// LF: such a text, which most files are, has one grapheme per unit less one per
// CR LF. Nothing when the text holds anything else.
std::optional<qsizetype> simpleGraphemeCount(QStringView text) {
    const char16_t* data = text.utf16();
    const qsizetype size = text.size();
    qsizetype pairs = 0;
    for (qsizetype i = 0; i < size; i += 4) {
        // Four units that cannot hold a break hold neither CR nor a unit at or
        // above U+0300.
        if (size - i >= 4 && !mayHoldLineBreak(data + i))
            continue;
        const qsizetype stop = std::min(size, i + 4);
        for (qsizetype j = i; j < stop; ++j) {
            if (data[j] >= 0x0300)
                return std::nullopt;
        }
        pairs += crLfPairs(data, i, std::min(stop, size - 1));
    }
    return size - pairs;
}

// Calls `line` with each line of the text, as a view, in order.
template <typename LineFunction> void forEachLine(QStringView text, LineFunction line) {
    const char16_t* data = text.utf16();
    const qsizetype size = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size;) {
        const qsizetype len = breakLength(data, size, i);
        if (len == 0) {
            ++i;
            continue;
        }
        line(text.mid(start, i - start));
        i += len;
        start = i;
    }
    line(text.mid(start));
}

} // namespace

QStringList splitLines(QStringView text) {
    QStringList lines;
    forEachLine(text, [&lines](QStringView line) { lines.append(line.toString()); });
    return lines;
}

QList<QStringView> splitLineViews(QStringView text) {
    QList<QStringView> lines;
    forEachLine(text, [&lines](QStringView line) { lines.append(line); });
    return lines;
}

qsizetype lineCount(QStringView text) {
    // Every break unit starts a line, but CR LF is one break.
    const char16_t* data = text.utf16();
    const qsizetype size = text.size();
    qsizetype units = 0;
    qsizetype pairs = 0;
    for (qsizetype i = 0; i < size; i += 4) {
        if (size - i >= 4 && !mayHoldLineBreak(data + i))
            continue;
        const qsizetype stop = std::min(size, i + 4);
        for (qsizetype j = i; j < stop; ++j) {
            const char16_t u = data[j];
            units += qsizetype((char16_t(u - 0x0A) <= 3) | (u == 0x85) | ((u | 1) == 0x2029));
        }
        pairs += crLfPairs(data, i, std::min(stop, size - 1));
    }
    return 1 + units - pairs;
}

QString dominantLineEnding(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (const qsizetype len = breakLength(text.utf16(), text.size(), i))
            return text.mid(i, len).toString();
    }
    return QStringLiteral("\n");
}

QString withLineEnding(const QString& lfText, const QString& ending) {
    if (ending == u"\n")
        return lfText;
    QString out = lfText;
    out.replace(u'\n', ending);
    return out;
}

QString trimmed(QStringView text) {
    return trimmedView(text).toString();
}

QString trimmedWhitespaceAndNewlines(QStringView text) {
    return trimmedBy(text, [](QChar c) { return isHorizontalWhitespace(c) || isNewline(c); })
        .toString();
}

QString trimmedNewlines(QStringView text) {
    return trimmedBy(text, isNewline).toString();
}

qsizetype graphemeCount(QStringView text) {
    if (const std::optional<qsizetype> simple = simpleGraphemeCount(text))
        return *simple;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    qsizetype count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

qsizetype graphemeToUtf16(QStringView text, qsizetype graphemes) {
    if (graphemes <= 0)
        return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    qsizetype pos = 0;
    for (qsizetype n = 0; n < graphemes; ++n) {
        const qsizetype next = finder.toNextBoundary();
        if (next == -1)
            break;
        pos = next;
    }
    return pos;
}

qsizetype utf16ToGrapheme(QStringView text, qsizetype utf16Offset) {
    if (utf16Offset <= 0)
        return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    qsizetype count = 0;
    for (;;) {
        const qsizetype next = finder.toNextBoundary();
        if (next == -1 || next > utf16Offset)
            break;
        ++count;
    }
    return count;
}

QStringList graphemes(QStringView text) {
    QStringList characters;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end != -1; end = finder.toNextBoundary()) {
        characters.append(text.sliced(start, end - start).toString());
        start = end;
    }
    return characters;
}

QString leftGraphemes(QStringView text, qsizetype graphemes) {
    return text.left(graphemeToUtf16(text, graphemes)).toString();
}

qsizetype changeEnd(QStringView before, QStringView after) {
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < shorter && before[prefix] == after[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    return after.size() - suffix;
}

QString countNoun(qsizetype count, const QString& singular, const QString& plural) {
    return count == 1 ? singular : plural;
}

QString countText(qsizetype count, const QString& singular, const QString& plural) {
    return QString::number(count) + u' ' + countNoun(count, singular, plural);
}

bool codePointLess(QStringView a, QStringView b) {
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        char16_t x = a[i].unicode();
        char16_t y = b[i].unicode();
        if (x == y)
            continue;
        // Surrogates (D800-DFFF) encode characters above every BMP character:
        // move them past E000-FFFF before comparing.
        auto rank = [](char16_t unit) -> int {
            if (unit >= 0xE000)
                return unit - 0x800;
            if (unit >= 0xD800)
                return unit + 0x2000;
            return unit;
        };
        return rank(x) < rank(y);
    }
    return a.size() < b.size();
}

bool containsText(const QString& text, const QString& search) {
    return text.normalized(QString::NormalizationForm_C)
        .contains(search.normalized(QString::NormalizationForm_C), Qt::CaseInsensitive);
}

} // namespace textutil
