#include "platform/text.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <cstring>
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

bool isInvisibleCharacter(char32_t c) {
    return QChar::category(c) == QChar::Other_Format && c != 0x200C && c != 0x200D;
}

QString shownName(QStringView name) {
    const auto plain = [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; };
    // Most names are plain: no copy of their characters one by one.
    if (std::all_of(name.begin(), name.end(), plain))
        return name.toString();
    QString shown;
    shown.reserve(name.size());
    for (char32_t c : name.toUcs4()) {
        if (c == u'\n')
            shown += QStringLiteral("\\n");
        else if (c == u'\r')
            shown += QStringLiteral("\\r");
        else if (c == u'\t')
            shown += QStringLiteral("\\t");
        else if (c > 0xFFFF && isInvisibleCharacter(c))
            shown += QStringLiteral("\\U%1").arg(uint(c), 8, 16, QLatin1Char('0'));
        else if (QChar::category(c) == QChar::Other_Control || isInvisibleCharacter(c) ||
                 (c <= 0xFFFF && isNewline(QChar(c))))
            shown += QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
        else
            shown += QString::fromUcs4(&c, 1);
    }
    return shown;
}

bool hasInvisibleCharacter(QStringView text) {
    const QList<uint> characters = text.toUcs4();
    return std::any_of(characters.begin(), characters.end(),
                       [](uint c) { return isInvisibleCharacter(char32_t(c)); });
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
