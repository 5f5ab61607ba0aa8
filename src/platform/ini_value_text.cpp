/*
 * Finds a value's text in an INI file as it is written there, cutting the file into lines the way
 * QSettings does. readLine gives one logical line and where its first unquoted "=" is. Index's
 * constructor walks these lines and follows section headers to know whether a key is top level.
 * For each such key it keeps the offset and length of the trimmed value, and a later line
 * overwrites an earlier one. valueText only slices the stored view, so the file's bytes must
 * outlive the index.
 */
#include "platform/ini_value_text.h"

#include <QString>

#include <array>

namespace inifile {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The bytes readLine looks at; every other byte is part of a line's text.
constexpr auto specialBytes = [] {
    // The table is built at compile time, so the skip loop does one lookup per byte instead of six
    // comparisons.
    std::array<bool, 256> special{};
    for (const unsigned char c : {'=', '\n', '\r', '\\', '"', ';'})
        special[c] = true;
    return special;
}();

bool isSpecial(char c) {
    return specialBytes[static_cast<unsigned char>(c)];
}

struct Line {
    qsizetype start = 0;
    qsizetype length = 0;
    qsizetype equals = -1; // within the line; -1 without an unquoted "="
};

// One line as QSettings reads it: leading spaces and comment lines skipped, a
// line break inside quotes or after a backslash kept, an unquoted ";" ending it.
std::optional<Line> readLine(QByteArrayView data, qsizetype& pos) {
    const qsizetype size = data.size();
    Line line;
    qsizetype start = pos;
    // Spaces include line breaks, so blank lines are passed over here before the line begins.
    while (start < size && isSpace(data[start]))
        ++start;
    bool inQuotes = false;
    qsizetype i = start;
    while (i < size) {
        // Most bytes of a long value mean nothing here: skip them in one go.
        while (i < size && !isSpecial(data[i]))
            ++i;
        if (i == size)
            break;
        const char c = data[i++];
        if (c == '=') {
            if (!inQuotes && line.equals < 0)
                line.equals = i - 1;
        } else if (c == '\n' || c == '\r') {
            // A break that is the line's first byte is dropped from the line instead of ending an
            // empty one.
            if (i == start + 1) {
                ++start;
            } else if (!inQuotes) {
                // pos is left on the break; the next call's space skip consumes it.
                --i;
                break;
            }
        } else if (c == '\\') {
            // The escaped byte is text, so an escaped quote, ";" or "=" changes nothing; a
            // backslash before CR LF or LF CR takes both bytes, and the line goes on.
            if (i < size) {
                const char escaped = data[i++];
                if (i < size &&
                    ((escaped == '\n' && data[i] == '\r') || (escaped == '\r' && data[i] == '\n')))
                    ++i;
            }
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if (c == ';') {
            // A ";" at the line's start makes it a comment: the scan skips it and the spaces after
            // it and restarts the line there. For "; x\nk=1" the line becomes "k=1".
            if (i == start + 1) {
                while (i < size && data[i] != '\n' && data[i] != '\r')
                    ++i;
                while (i < size && isSpace(data[i]))
                    ++i;
                start = i;
            } else if (!inQuotes) {
                --i;
                break;
            }
        }
    }
    pos = i;
    line.start = start;
    line.length = i - start;
    // equals turns from an offset in the file into one within the line.
    if (line.equals >= 0)
        line.equals -= start;
    // The constructor's loop stops at the first line that comes back empty.
    if (line.length <= 0)
        return std::nullopt;
    return line;
}

// A key as QSettings spells it in the file: "\" for "/", %XX and %UXXXX for
// other characters.
QString unescapedKey(QByteArrayView key) {
    const QString decoded = QString::fromUtf8(key);
    QString result;
    for (qsizetype i = 0; i < decoded.size();) {
        const QChar c = decoded[i];
        if (c == u'\\') {
            result += u'/';
            ++i;
            continue;
        }
        if (c != u'%' || i == decoded.size() - 1) {
            result += c;
            ++i;
            continue;
        }
        // "%41" takes two hex digits and "%U00E9" four; for example "a%20b\c" becomes "a b/c".
        qsizetype digits = i + 1;
        qsizetype count = 2;
        if (decoded[digits] == u'U') {
            ++digits;
            count = 4;
        }
        bool ok = false;
        const ushort code =
            digits + count <= decoded.size() ? decoded.mid(digits, count).toUShort(&ok, 16) : 0;
        // Too few or non-hex digits: the "%" is kept, and what follows is read as plain text.
        if (!ok) {
            result += u'%';
            ++i;
            continue;
        }
        result += QChar(code);
        i = digits + count;
    }
    return result;
}

QByteArrayView withoutByteOrderMark(QByteArrayView file) {
    return file.startsWith("\xef\xbb\xbf") ? file.sliced(3) : file;
}

} // namespace

Index::Index(QByteArrayView file)
    : m_file(withoutByteOrderMark(file)) {
    bool topLevel = true;
    qsizetype pos = 0;
    while (const std::optional<Line> line = readLine(m_file, pos)) {
        const QByteArrayView text = m_file.sliced(line->start, line->length);
        // A section header: any text after "]" is ignored, and without "]" the rest of the line is
        // the name. Only [General] counts as top level.
        if (text.startsWith('[')) {
            qsizetype close = text.indexOf(']');
            if (close < 0)
                close = text.size();
            topLevel =
                text.sliced(1, close - 1).trimmed().compare("general", Qt::CaseInsensitive) == 0;
            continue;
        }
        if (line->equals < 0)
            continue;
        // Lines in every section are counted, although only top-level keys are kept.
        ++m_keyLines;
        if (!topLevel)
            continue;
        // The value's place, trimmed of the spaces around it.
        const QByteArrayView value = text.sliced(line->equals + 1).trimmed();
        // insert overwrites, so the last line wins; an empty value is stored as offset 0 and
        // length 0, which slices to an empty array.
        m_values.insert(unescapedKey(text.first(line->equals).trimmed()),
                        {value.isEmpty() ? 0 : value.data() - m_file.data(), value.size()});
    }
}

std::optional<QByteArray> Index::valueText(QStringView key) const {
    // The key must match exactly, letter case included.
    const auto found = m_values.constFind(key.toString());
    if (found == m_values.constEnd())
        return std::nullopt;
    return m_file.sliced(found->first, found->second).toByteArray();
}

std::optional<QByteArray> valueText(QByteArrayView file, QStringView key) {
    return Index(file).valueText(key);
}

} // namespace inifile
