#include "model/frontmatter_yaml.h"

#include "platform/text.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <utility>
#include <vector>

namespace frontmatteryaml {

int indentOf(QStringView line) {
    int indent = 0;
    while (indent < line.size() && (line[indent] == u' ' || line[indent] == u'\t'))
        ++indent;
    return indent;
}

bool isBlank(QStringView line) {
    return textutil::trimmedView(line).isEmpty();
}

bool isComment(QStringView line) {
    for (QChar c : line) {
        if (!textutil::isHorizontalWhitespace(c))
            return c == u'#';
    }
    return false;
}

bool isBlankOrComment(QStringView line) {
    return isBlank(line) || isComment(line);
}

bool opensNoGroup(QStringView line) {
    const QStringView text = textutil::trimmedView(line);
    return text.isEmpty() || text.startsWith(u'#') || text.startsWith(u']') ||
           text.startsWith(u'}');
}

bool isMarkerLine(QStringView line) {
    return textutil::trimmedView(line) == u"---";
}

bool hasLineBreak(QStringView text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return textutil::isNewline(c); });
}

QString spaces(int count) {
    return QString(count, u' ');
}

QStringList relativeLines(const QStringList& lines) {
    const int count = indentOf(lines[0]);
    QStringList out;
    out.reserve(lines.size());
    for (const QString& line : lines)
        out.append(line.mid(std::min(count, indentOf(line))));
    return out;
}

void appendIndented(QStringList& out, const QStringList& lines, int indent) {
    for (const QString& line : lines)
        out.append(line.isEmpty() ? line : spaces(indent) + line);
}

namespace {

QList<QStringList> cut(const QStringList& lines, bool itemsStayWithTheirKey) {
    QList<QStringList> groups;
    groups.reserve(lines.size());
    int headIndent = -1;
    bool headTakesItems = false;
    for (const QString& line : lines) {
        const bool blank = opensNoGroup(line);
        const bool item = itemsStayWithTheirKey && !blank && isItemLine(line);
        const bool opens = !blank && (headIndent < 0 || indentOf(line) < headIndent ||
                                      (indentOf(line) == headIndent && !(item && headTakesItems)));
        if (opens) {
            groups.append({line});
            headIndent = indentOf(line);
            const QStringView text = textutil::trimmedView(line);
            const qsizetype colon = text.indexOf(u':');
            headTakesItems =
                !item && colon >= 0 && textutil::trimmedView(text.mid(colon + 1)).isEmpty();
        } else if (groups.isEmpty()) {
            groups.append({line});
        } else {
            groups.last().append(line);
            // Items at the key's column follow the key at once or not at all.
            if (!blank && !(item && indentOf(line) == headIndent))
                headTakesItems = false;
        }
    }
    return groups;
}

} // namespace

QList<QStringList> segments(const QStringList& lines) {
    return cut(lines, false);
}

QList<QStringList> keyGroups(const QStringList& lines) {
    return cut(lines, true);
}

std::optional<std::pair<QString, QString>> splitKeyLine(const QString& line) {
    const QStringView text = textutil::trimmedView(line);
    const qsizetype colon = text.indexOf(u':');
    if (colon < 0)
        return std::nullopt;
    return std::pair{textutil::trimmed(text.left(colon)), text.mid(colon + 1).toString()};
}

bool isItemLine(QStringView line) {
    const QStringView text = textutil::trimmedView(line);
    return text.startsWith(u'-') && (text.size() == 1 || textutil::isHorizontalWhitespace(text[1]));
}

std::optional<std::pair<int, QString>> splitItemLine(const QString& line) {
    qsizetype pos = 0;
    while (pos < line.size() && textutil::isHorizontalWhitespace(line[pos]))
        ++pos;
    if (pos >= line.size() || line[pos] != u'-')
        return std::nullopt;
    qsizetype rest = pos + 1;
    if (rest < line.size() && !textutil::isHorizontalWhitespace(line[rest]))
        return std::nullopt; // "-x" is a plain value, not an item
    while (rest < line.size() && textutil::isHorizontalWhitespace(line[rest]))
        ++rest;
    return std::pair{indentOf(line) + int(rest - pos), line.mid(rest)};
}

// --- Reading ------------------------------------------------------------------

namespace {

bool isSpaceOrTab(QChar c) {
    return c == u' ' || c == u'\t';
}

int leadingSpaces(QStringView line) {
    int count = 0;
    while (count < line.size() && line[count] == u' ')
        ++count;
    return count;
}

QStringView leftTrimmed(QStringView text) {
    qsizetype start = 0;
    while (start < text.size() && textutil::isHorizontalWhitespace(text[start]))
        ++start;
    return text.mid(start);
}

struct BlockHeader {
    bool folded = false;
    int explicitIndent = 0;
    QChar chomping; // '-', '+' or none
};

// "|" or ">", then an indentation digit and a chomping sign in either order,
// then at most a comment.
std::optional<BlockHeader> blockHeader(QStringView value) {
    if (value.isEmpty() || (value[0] != u'|' && value[0] != u'>'))
        return std::nullopt;
    BlockHeader header;
    header.folded = value[0] == u'>';
    qsizetype i = 1;
    for (; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c >= u'1' && c <= u'9' && header.explicitIndent == 0)
            header.explicitIndent = c.unicode() - u'0';
        else if ((c == u'+' || c == u'-') && header.chomping.isNull())
            header.chomping = c;
        else
            break;
    }
    const QStringView tail = value.mid(i);
    if (!tail.isEmpty() && !(isSpaceOrTab(tail[0]) && textutil::trimmed(tail).startsWith(u'#')))
        return std::nullopt;
    return header;
}

// Folding of a ">" block: lines of text join with a space, each empty line
// between them is a line break, and the breaks next to more indented lines stay.
QString folded(const QStringList& parts) {
    enum class Kind { None, Text, More } previous = Kind::None;
    QString out;
    int empties = 0;
    for (const QString& part : parts) {
        if (part.isEmpty()) {
            ++empties;
            continue;
        }
        const Kind kind = isSpaceOrTab(part[0]) ? Kind::More : Kind::Text;
        if (previous == Kind::None)
            out += QString(empties, u'\n');
        else if (previous == Kind::Text && kind == Kind::Text)
            out += empties == 0 ? QString(u' ') : QString(empties, u'\n');
        else
            out += QString(empties + 1, u'\n');
        out += part;
        previous = kind;
        empties = 0;
    }
    return out;
}

Scalar readBlock(const BlockHeader& header, const QStringList& rest, int parent) {
    int indent = parent + header.explicitIndent;
    if (header.explicitIndent == 0) {
        const auto first =
            std::find_if(rest.begin(), rest.end(), [](const QString& l) { return !isBlank(l); });
        if (first == rest.end() || leadingSpaces(*first) <= parent)
            return {QString(), header.folded ? Style::Folded : Style::Literal, 0, false};
        indent = leadingSpaces(*first);
    }
    // The block takes its indented lines and the blank lines among and after them.
    qsizetype consumed = 0;
    while (consumed < rest.size() &&
           (leadingSpaces(rest[consumed]) >= indent || isBlank(rest[consumed])))
        ++consumed;
    QStringList parts;
    qsizetype last = -1; // the last part with content
    for (qsizetype i = 0; i < consumed; ++i) {
        const QString& line = rest[i];
        parts.append(leadingSpaces(line) >= indent ? line.mid(indent) : QString());
        if (!parts.last().isEmpty())
            last = i;
    }
    const QStringList content = parts.mid(0, last + 1);
    QString text = header.folded ? folded(content) : content.join(u'\n');
    if (header.chomping == u'+')
        text += QString(parts.size() - last - (last < 0 ? 1 : 0), u'\n');
    else if (header.chomping.isNull() && last >= 0)
        text += u'\n';
    return {text, header.folded ? Style::Folded : Style::Literal, consumed, false};
}

// Appends the character an escape stands for; false for an unknown escape.
bool appendEscape(QStringView text, qsizetype& i, QString& out) {
    const QChar c = text[i];
    static const QHash<QChar, QString> simple = {
        {u'0', QString(QChar(0))},      {u'a', QStringLiteral("\a")},
        {u'b', QStringLiteral("\b")},   {u't', QStringLiteral("\t")},
        {u'\t', QStringLiteral("\t")},  {u'n', QStringLiteral("\n")},
        {u'v', QStringLiteral("\v")},   {u'f', QStringLiteral("\f")},
        {u'r', QStringLiteral("\r")},   {u'e', QString(QChar(0x1b))},
        {u' ', QStringLiteral(" ")},    {u'"', QStringLiteral("\"")},
        {u'/', QStringLiteral("/")},    {u'\\', QStringLiteral("\\")},
        {u'N', QString(QChar(0x85))},   {u'_', QString(QChar(0xa0))},
        {u'L', QString(QChar(0x2028))}, {u'P', QString(QChar(0x2029))}};
    if (const auto it = simple.constFind(c); it != simple.constEnd()) {
        out += *it;
        ++i;
        return true;
    }
    const int digits = c == u'x' ? 2 : c == u'u' ? 4 : c == u'U' ? 8 : 0;
    if (digits == 0 || i + digits >= text.size())
        return false;
    char32_t code = 0;
    for (qsizetype k = i + 1; k <= i + digits; ++k) {
        const char16_t h = text[k].unicode();
        const int digit = h >= u'0' && h <= u'9'   ? h - u'0'
                          : h >= u'a' && h <= u'f' ? h - u'a' + 10
                          : h >= u'A' && h <= u'F' ? h - u'A' + 10
                                                   : -1;
        if (digit < 0)
            return false;
        code = code * 16 + char32_t(digit);
    }
    if (code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
        return false;
    out += QString::fromUcs4(&code, 1);
    i += digits + 1;
    return true;
}

// A quoted value over `lines` (the first starting with its quotation mark,
// the others without their indentation): its text when it is closed and only
// a comment follows. Line breaks fold as YAML folds them: one break is a
// space, each empty line a line break, and an escaped break joins the lines.
std::optional<QString> readQuoted(const QStringList& lines) {
    const QChar quote = lines[0][0];
    QString out;
    qsizetype keep = 0; // text before this offset is never trimmed
    qsizetype row = 0;
    qsizetype i = 1;
    for (;;) {
        const QString& line = lines[row];
        bool escapedBreak = false;
        bool closed = false;
        while (i < line.size()) {
            const QChar c = line[i];
            if (c == quote) {
                if (quote == u'\'' && i + 1 < line.size() && line[i + 1] == u'\'') {
                    out += quote;
                    keep = out.size();
                    i += 2;
                    continue;
                }
                closed = true;
                ++i;
                break;
            }
            if (quote == u'"' && c == u'\\') {
                if (i + 1 >= line.size()) {
                    escapedBreak = true;
                    ++i;
                    break;
                }
                ++i;
                if (!appendEscape(line, i, out))
                    return std::nullopt;
                keep = out.size();
                continue;
            }
            out += c;
            ++i;
        }
        if (closed) {
            const QString after = textutil::trimmed(QStringView(line).mid(i));
            if (!after.isEmpty() && !(after.startsWith(u'#') && isSpaceOrTab(line[i])))
                return std::nullopt;
            for (qsizetype r = row + 1; r < lines.size(); ++r) {
                if (!isBlankOrComment(lines[r]))
                    return std::nullopt;
            }
            return out;
        }
        if (!escapedBreak) {
            while (out.size() > keep && isSpaceOrTab(out.back()))
                out.chop(1);
        }
        int empties = 0;
        ++row;
        while (row < lines.size() && isBlank(lines[row])) {
            ++empties;
            ++row;
        }
        if (row >= lines.size())
            return std::nullopt;
        if (escapedBreak || empties > 0)
            out += QString(empties, u'\n');
        else
            out += u' ';
        keep = out.size();
        i = 0;
    }
}

// Where a comment starts in a line of a plain value (its leading white space
// already gone): at a "#" that begins the line or follows white space. A value
// that opens with a quotation mark but is no valid quoted value still keeps a
// "#" inside its marks.
qsizetype plainCommentStart(QStringView line) {
    qsizetype from = 0;
    if (!line.isEmpty() && (line[0] == u'"' || line[0] == u'\'')) {
        const qsizetype close = line.indexOf(line[0], 1);
        if (close > 0)
            from = close + 1;
    }
    for (qsizetype i = from; i < line.size(); ++i) {
        if (line[i] == u'#' && (i == 0 || isSpaceOrTab(line[i - 1])))
            return i;
    }
    return line.size();
}

// A line under an empty value that starts a list or a mapping.
bool startsCollection(const QString& line) {
    const QStringView text = textutil::trimmedView(line);
    if (isItemLine(line) || text.startsWith(u"? ") || text == u"?")
        return true;
    if (text.startsWith(u'"') || text.startsWith(u'\''))
        return false;
    return text.endsWith(u':') || text.contains(QStringLiteral(": ")) ||
           text.contains(QStringLiteral(":\t"));
}

} // namespace

Scalar readScalar(QStringView head, const QStringList& rest, int parent) {
    QStringView value = textutil::trimmedView(head);
    if (value.startsWith(u'#'))
        value = QStringView(); // only a comment follows the colon
    if (const std::optional<BlockHeader> block = blockHeader(value))
        return readBlock(*block, rest, parent);

    // The lines that go on the value: deeper than the key, blank and comment
    // lines between.
    qsizetype consumed = 0;
    for (qsizetype i = 0; i < rest.size(); ++i) {
        if (isBlankOrComment(rest[i]))
            continue;
        if (indentOf(rest[i]) <= parent) {
            // "- " items at the key's own column belong to an empty value.
            if (!value.isEmpty() || indentOf(rest[i]) < parent || !isItemLine(rest[i]))
                break;
        }
        consumed = i + 1;
    }
    // Most values are plain text on the key's line.
    if (consumed == 0 && !value.isEmpty() && value[0] != u'"' && value[0] != u'\'')
        return {textutil::trimmed(value.left(plainCommentStart(value))), Style::Plain, 0, false};
    QStringList lines;
    if (!value.isEmpty())
        lines.append(leftTrimmed(head).toString());
    for (qsizetype i = 0; i < consumed; ++i) {
        if (lines.isEmpty() && isBlankOrComment(rest[i]))
            continue;
        lines.append(leftTrimmed(rest[i]).toString());
    }
    if (lines.isEmpty())
        return {};
    if (value.isEmpty()) {
        const auto first = std::find_if(rest.begin(), rest.begin() + consumed,
                                        [](const QString& l) { return !isBlankOrComment(l); });
        if (startsCollection(*first))
            return {QString(), Style::Plain, consumed, true};
    }

    const QChar opening = lines[0][0];
    if (opening == u'"' || opening == u'\'') {
        if (std::optional<QString> quoted = readQuoted(lines))
            return {*quoted, opening == u'"' ? Style::DoubleQuoted : Style::SingleQuoted, consumed,
                    false};
    }

    // Plain: lines join with a space, each empty line between them is a break,
    // and a comment ends the value.
    QString text;
    int empties = 0;
    for (const QString& line : lines) {
        const qsizetype comment = plainCommentStart(line);
        const QStringView trimmedLine = textutil::trimmedView(QStringView(line).left(comment));
        if (trimmedLine.isEmpty() && comment == line.size()) {
            ++empties;
            continue;
        }
        if (!trimmedLine.isEmpty()) {
            if (!text.isEmpty())
                text += empties > 0 ? QString(empties, u'\n') : QStringLiteral(" ");
            text += trimmedLine;
            empties = 0;
        }
        if (comment < line.size())
            break;
    }
    // Not valid YAML, but plainly meant as quoted: the marks come off.
    if (text.size() >= 2 && (opening == u'"' || opening == u'\'') && text.endsWith(opening))
        return {text.mid(1, text.size() - 2),
                opening == u'"' ? Style::DoubleQuoted : Style::SingleQuoted, consumed, false};
    if (text == u'"' || text == u'\'')
        return {QString(), opening == u'"' ? Style::DoubleQuoted : Style::SingleQuoted, consumed,
                false};
    return {text, Style::Plain, consumed, false};
}

// --- Lists --------------------------------------------------------------------

namespace {

// One item of a "[...]" list as written, its line breaks kept: its text, or
// none when it is a mapping entry rather than a text.
std::optional<QString> flowItem(const QString& written) {
    const QStringList lines = written.split(u'\n');
    const QString first = textutil::trimmed(lines[0]);
    const bool quoted = first.startsWith(u'"') || first.startsWith(u'\'');
    if (!quoted &&
        (written.contains(QStringLiteral(": ")) || written.contains(QStringLiteral(":\t")) ||
         written.contains(QStringLiteral(":\n")) || written.endsWith(u':')))
        return std::nullopt;
    return readScalar(lines[0], lines.mid(1), -1).text;
}

// The "[...]" list whose "[" stands at `open` in `text`: its items when it
// closes, holds only texts and only blank and comment lines follow.
std::optional<ListRead> readFlowList(const QString& text, qsizetype open) {
    ListRead list;
    list.open = open;
    QString current;
    // Where the text of the item being read starts and ends, white space and
    // comments around it left out.
    ItemSpan span{-1, -1};
    const auto mark = [&span](qsizetype from, qsizetype to) {
        if (span.start < 0)
            span.start = from;
        span.end = to;
    };
    const auto finish = [&]() -> bool {
        const QString written = textutil::trimmedWhitespaceAndNewlines(current);
        current.clear();
        const ItemSpan item = std::exchange(span, ItemSpan{-1, -1});
        if (written.isEmpty())
            return true; // "[a, b,]" ends with a comma; nothing stood there
        const std::optional<QString> read = flowItem(written);
        if (!read)
            return false;
        list.items.append(*read);
        list.spans.append(item);
        return true;
    };
    const auto afterSpace = [&](qsizetype i) {
        return i == 0 || isSpaceOrTab(text[i - 1]) || text[i - 1] == u'\n';
    };
    qsizetype i = open + 1;
    bool closed = false;
    while (i < text.size() && !closed) {
        const QChar c = text[i];
        if (c == u'"' || c == u'\'') {
            // A quoted item is taken whole, escapes and all; its reading comes later.
            qsizetype end = i + 1;
            while (end < text.size()) {
                if (c == u'"' && text[end] == u'\\') {
                    end += 2;
                    continue;
                }
                if (text[end] == c) {
                    if (c == u'\'' && end + 1 < text.size() && text[end + 1] == c) {
                        end += 2;
                        continue;
                    }
                    break;
                }
                ++end;
            }
            if (end >= text.size())
                return std::nullopt;
            current += QStringView(text).mid(i, end + 1 - i);
            mark(i, end + 1);
            i = end + 1;
            continue;
        }
        if (c == u'#' && afterSpace(i)) {
            while (i < text.size() && text[i] != u'\n')
                ++i;
            continue;
        }
        if (c == u'[' || c == u'{')
            return std::nullopt; // a list or a mapping inside
        if (c == u',' || c == u']') {
            if (!finish())
                return std::nullopt;
            closed = c == u']';
        } else {
            current += c;
            if (!c.isSpace())
                mark(i, i + 1);
        }
        ++i;
    }
    if (!closed)
        return std::nullopt;
    // Only white space and comments may follow the closing bracket.
    for (; i < text.size(); ++i) {
        if (text[i] == u'#' && afterSpace(i)) {
            while (i < text.size() && text[i] != u'\n')
                ++i;
            continue;
        }
        if (!isSpaceOrTab(text[i]) && text[i] != u'\n')
            return std::nullopt;
    }
    return list;
}

// "- " items from rest[first] on, all at its column; each item takes the
// deeper lines after it. `starts` holds where each line of `rest` starts in
// the value's text.
std::optional<ListRead> readBlockList(const QStringList& rest, qsizetype first,
                                      const std::vector<qsizetype>& starts) {
    const int column = indentOf(rest[first]);
    ListRead list;
    list.block = true;
    qsizetype i = first;
    while (i < rest.size()) {
        if (isBlankOrComment(rest[i])) {
            ++i;
            continue;
        }
        const auto item = splitItemLine(rest[i]);
        if (!item || indentOf(rest[i]) != column)
            return std::nullopt;
        qsizetype end = i + 1;
        qsizetype last = i; // the item's last line that is neither blank nor a comment
        while (end < rest.size() && (isBlankOrComment(rest[end]) || indentOf(rest[end]) > column)) {
            if (!isBlankOrComment(rest[end]))
                last = end;
            ++end;
        }
        // What the item holds before a comment: a text, or a list or mapping.
        const QString head =
            textutil::trimmed(QStringView(item->second).left(plainCommentStart(item->second)));
        if (head.startsWith(u'[') || head.startsWith(u'{') || startsCollection(head))
            return std::nullopt;
        const Scalar scalar = readScalar(item->second, rest.mid(i + 1, end - i - 1), column);
        if (scalar.collection)
            return std::nullopt;
        list.items.append(scalar.text);
        list.spans.append(
            {starts[i] + rest[i].size() - item->second.size(), starts[last] + rest[last].size()});
        i = end;
    }
    return list;
}

} // namespace

std::optional<ListRead> readList(QStringView head, const QStringList& rest, int parent) {
    QStringView value = textutil::trimmedView(head);
    if (value.startsWith(u'#'))
        value = QStringView();
    if (!value.isEmpty() && !value.startsWith(u'['))
        return std::nullopt;
    // The value's text, in which the items' places are counted.
    QString text = head.toString();
    std::vector<qsizetype> starts;
    starts.reserve(rest.size());
    for (const QString& line : rest) {
        text += u'\n';
        starts.push_back(text.size());
        text += line;
    }
    if (!value.isEmpty())
        return readFlowList(text, value.data() - head.data());
    qsizetype first = 0;
    while (first < rest.size() && isBlankOrComment(rest[first]))
        ++first;
    if (first == rest.size())
        return std::nullopt;
    const QString& line = rest[first];
    if (textutil::trimmedView(line).startsWith(u'[') && indentOf(line) > parent)
        return readFlowList(text, starts[first] + line.indexOf(u'['));
    if (isItemLine(line) && indentOf(line) >= parent)
        return readBlockList(rest, first, starts);
    return std::nullopt;
}

// --- Writing ------------------------------------------------------------------

namespace {

// Characters YAML lets a file hold as they are (tab and line breaks aside).
bool isPrintable(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x20 || u == 0x7f || (u >= 0x80 && u <= 0x9f) || u == 0xfffe || u == 0xffff)
        return false;
    return true;
}

bool allPrintable(QStringView text, bool tabs) {
    return std::all_of(text.begin(), text.end(),
                       [&](QChar c) { return isPrintable(c) || (tabs && c == u'\t'); });
}

// Texts a YAML reader takes for something else than text when unquoted:
// null, truth values (also the older yes/no/on/off), numbers and dates.
bool readsAsOtherThanText(const QString& text) {
    static const QRegularExpression other(
        QRegularExpression::anchoredPattern(QStringLiteral(
            "~|null|true|false|yes|no|on|off"
            "|[-+]?(?:[0-9][0-9_]*(?::[0-5]?[0-9])*(?:\\.[0-9_]*)?|\\.[0-9_]+)(?:e[-+]?[0-9]+)?"
            "|0x[0-9a-f_]+|0o[0-7_]+|0b[01_]+|[-+]?\\.inf|\\.nan"
            "|[0-9]{4}-[0-9]{1,2}-[0-9]{1,2}(?:[t ].*)?")),
        QRegularExpression::CaseInsensitiveOption);
    return other.match(text).hasMatch();
}

} // namespace

bool isPlainSafe(QStringView text) {
    if (text.isEmpty())
        return true; // written as nothing after the colon
    // Tabs too: some readers end an unquoted value at a tab.
    if (hasLineBreak(text) || !allPrintable(text, false))
        return false;
    if (textutil::isHorizontalWhitespace(text.front()) ||
        textutil::isHorizontalWhitespace(text.back()))
        return false;
    static const QString indicators = QStringLiteral(",[]{}#&*!|>'\"%@`");
    if (indicators.contains(text[0]))
        return false;
    // "-", "?" and ":" start a plain value only when text follows at once.
    if ((text[0] == u'-' || text[0] == u'?' || text[0] == u':') &&
        (text.size() == 1 || textutil::isHorizontalWhitespace(text[1])))
        return false;
    if (text.contains(u": ") || text.contains(u":\t") || text.endsWith(u':') ||
        text.contains(u" #") || text.contains(u"\t#"))
        return false;
    return !readsAsOtherThanText(text.toString());
}

namespace {

QString doubleQuoted(const QString& text) {
    QString out(u'"');
    out.reserve(text.size() + 8);
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'\\':
            out += QStringLiteral("\\\\");
            break;
        case u'"':
            out += QStringLiteral("\\\"");
            break;
        case u'\n':
            out += QStringLiteral("\\n");
            break;
        case u'\t':
            out += QStringLiteral("\\t");
            break;
        case u'\r':
            out += QStringLiteral("\\r");
            break;
        case 0x85:
            out += QStringLiteral("\\N");
            break;
        case 0x2028:
            out += QStringLiteral("\\L");
            break;
        case 0x2029:
            out += QStringLiteral("\\P");
            break;
        default:
            if (!isPrintable(c))
                out += c.unicode() > 0xff
                           ? QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'))
                           : QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'));
            else
                out += c;
        }
    }
    out += u'"';
    return out;
}

// A "|" or ">" block. A text that ends in more than one line break is not
// written as a block: the empty lines that would keep them could not be told
// from the blank lines that part it from the next key.
std::optional<Written> block(const QString& text, int parent, bool foldedStyle) {
    if (std::any_of(text.begin(), text.end(), [](QChar c) {
            return c != u'\n' && (textutil::isNewline(c) || !(isPrintable(c) || c == u'\t'));
        }))
        return std::nullopt;
    qsizetype trailing = 0;
    while (trailing < text.size() && text[text.size() - 1 - trailing] == u'\n')
        ++trailing;
    if (trailing > 1)
        return std::nullopt;
    const QStringList parts = text.split(u'\n');
    if (std::any_of(parts.begin(), parts.end(), [](const QString& p) { return isMarkerLine(p); }))
        return std::nullopt;
    // The block's indentation is found from its first line with text, so a
    // block whose first text starts with a space or tab states it.
    const auto first =
        std::find_if(parts.begin(), parts.end(), [](const QString& p) { return !p.isEmpty(); });
    const bool stated = first != parts.end() && isSpaceOrTab((*first)[0]);
    Written written;
    written.head = QString(foldedStyle ? u'>' : u'|') + (stated ? QStringLiteral("2") : QString()) +
                   (trailing == 0 ? QStringLiteral("-") : QString());
    const QString indent = spaces(parent + 2);
    if (!foldedStyle) {
        for (const QString& part : parts)
            written.lines.append(indent + part);
        return written;
    }
    // Folded: a break between two lines of text needs an empty line more.
    const QStringList content = trailing == 0 ? parts : parts.mid(0, parts.size() - 1);
    const QString* previous = nullptr;
    for (const QString& part : content) {
        if (!part.isEmpty()) {
            if (previous && !isSpaceOrTab((*previous)[0]) && !isSpaceOrTab(part[0]))
                written.lines.append(indent);
            previous = &part;
        }
        written.lines.append(indent + part);
    }
    return written;
}

std::optional<Written> candidate(Style style, const QString& value, int parent) {
    switch (style) {
    case Style::Plain:
        if (!isPlainSafe(value))
            return std::nullopt;
        return Written{value, {}};
    case Style::SingleQuoted:
        if (hasLineBreak(value) || !allPrintable(value, true))
            return std::nullopt;
        return Written{u'\'' + QString(value).replace(u'\'', QStringLiteral("''")) + u'\'', {}};
    case Style::DoubleQuoted:
        return Written{doubleQuoted(value), {}};
    case Style::Literal:
    case Style::Folded:
        return block(value, parent, style == Style::Folded);
    }
    return std::nullopt;
}

} // namespace

Written writeScalar(const QString& value, int parent, std::optional<Style> style) {
    QList<Style> order;
    if (style)
        order.append(*style);
    order.append(hasLineBreak(value) ? Style::Literal : Style::Plain);
    for (const Style s : order) {
        const std::optional<Written> written = candidate(s, value, parent);
        if (!written)
            continue;
        const Scalar read = readScalar(written->head, written->lines, parent);
        if (read.text == value && read.consumed == written->lines.size() && !read.collection)
            return *written;
    }
    return {doubleQuoted(value), {}};
}

// --- Editing a list -----------------------------------------------------------

namespace {

// A list as it stands in a key's lines, joined with "\n".
struct PlacedList {
    enum class Kind { block, flow, comma };
    QString text;
    Kind kind = Kind::block;
    QStringList items;
    QList<ItemSpan> spans; // in `text`
    qsizetype open = -1;   // a "[...]" list: its "[" in `text`
};

std::optional<PlacedList> placeList(const QStringList& lines, FrontmatterListText listText) {
    const qsizetype colon = lines[0].indexOf(u':');
    if (colon < 0 || isBlankOrComment(lines[0]))
        return std::nullopt;
    const qsizetype base = colon + 1;
    const QString head = lines[0].mid(base);
    const QStringList rest = lines.mid(1);
    const int parent = indentOf(lines[0]);
    PlacedList placed;
    placed.text = lines.join(u'\n');
    if (const std::optional<ListRead> list = readList(head, rest, parent)) {
        placed.kind = list->block ? PlacedList::Kind::block : PlacedList::Kind::flow;
        placed.items = list->items;
        for (const ItemSpan& span : list->spans)
            placed.spans.append({span.start + base, span.end + base});
        if (list->open >= 0)
            placed.open = list->open + base;
        return placed;
    }
    if (listText != FrontmatterListText::commaSeparated)
        return std::nullopt;
    // A plain text on the key's line, its items between the commas.
    const QStringView value = textutil::trimmedView(head);
    const Scalar scalar = readScalar(head, rest, parent);
    if (value.isEmpty() || scalar.style != Style::Plain || scalar.consumed > 0 ||
        scalar.collection || QStringView(u"[{\"'#").contains(value[0]))
        return std::nullopt;
    placed.kind = PlacedList::Kind::comma;
    const qsizetype from = base + (value.data() - head.data());
    const qsizetype to = from + plainCommentStart(value);
    qsizetype pieceStart = from;
    for (qsizetype i = from; i <= to; ++i) {
        if (i < to && placed.text[i] != u',')
            continue;
        const QStringView piece = QStringView(placed.text).mid(pieceStart, i - pieceStart);
        const QStringView item = textutil::trimmedView(piece);
        if (item.isEmpty())
            return std::nullopt;
        const qsizetype start = pieceStart + (item.data() - piece.data());
        placed.items.append(item.toString());
        placed.spans.append({start, start + item.size()});
        pieceStart = i + 1;
    }
    return placed;
}

} // namespace

std::optional<QStringList> editList(const QStringList& lines, const QStringList& items,
                                    FrontmatterListText listText) {
    if (lines.isEmpty() || items.isEmpty())
        return std::nullopt;
    std::optional<PlacedList> placed = placeList(lines, listText);
    if (!placed)
        return std::nullopt;
    if (placed->items == items)
        return lines;
    using Kind = PlacedList::Kind;
    const Kind kind = placed->kind;
    QString& text = placed->text;

    struct Entry {
        ItemSpan span;
        bool stays = false;
    };
    std::vector<Entry> entries;
    for (const ItemSpan& span : std::as_const(placed->spans))
        entries.push_back({span, false});

    // The new items that the old ones give, as far as they follow in order;
    // the rest come after the last of them.
    qsizetype kept = 0;
    qsizetype anchor = -1;
    for (qsizetype from = 0; kept < items.size(); ++kept) {
        qsizetype at = from;
        while (at < placed->items.size() && placed->items[at] != items[kept])
            ++at;
        if (at == placed->items.size())
            break;
        entries[at].stays = true;
        anchor = at;
        from = at + 1;
    }

    const auto lineStart = [&text](qsizetype pos) {
        return pos == 0 ? 0 : text.lastIndexOf(u'\n', pos - 1) + 1;
    };
    const auto lineEnd = [&text](qsizetype pos) {
        const qsizetype end = text.indexOf(u'\n', pos);
        return end < 0 ? text.size() : end;
    };
    const auto skipSpaces = [&text](qsizetype pos) {
        while (pos < text.size() && isSpaceOrTab(text[pos]))
            ++pos;
        return pos;
    };
    // The comma right after an item of a "[...]" list, if any.
    const auto commaAfter = [&](const Entry& entry) -> qsizetype {
        const qsizetype at = skipSpaces(entry.span.end);
        return at < text.size() && text[at] == u',' ? at : -1;
    };
    const auto splice = [&](qsizetype from, qsizetype to, const QString& with) {
        text.replace(from, to - from, with);
        const qsizetype delta = with.size() - (to - from);
        // What is put in at an item's end follows it; at its start, precedes it.
        for (Entry& entry : entries) {
            if (entry.span.start >= to)
                entry.span.start += delta;
            if (entry.span.end > from && entry.span.end >= to)
                entry.span.end += delta;
        }
    };
    // An item of a "[...]" list alone on its lines, but for its comma and a comment.
    const auto alone = [&](const Entry& entry) {
        for (qsizetype i = lineStart(entry.span.start); i < entry.span.start; ++i) {
            if (!isSpaceOrTab(text[i]))
                return false;
        }
        qsizetype at = skipSpaces(entry.span.end);
        if (at < text.size() && text[at] == u',')
            at = skipSpaces(at + 1);
        return at == text.size() || text[at] == u'\n' ||
               (text[at] == u'#' && isSpaceOrTab(text[at - 1]));
    };
    const bool onLines =
        kind == Kind::block || (kind == Kind::flow && !entries.empty() &&
                                std::all_of(entries.begin(), entries.end(), alone));

    // Between items on one line: the list's own separator when its last two
    // items have a plain one.
    QString separator = QStringLiteral(", ");
    if (entries.size() >= 2) {
        const QString between =
            text.mid(entries[entries.size() - 2].span.end,
                     entries.back().span.start - entries[entries.size() - 2].span.end);
        if (textutil::trimmed(between) == u",")
            separator = between;
    }
    // New items take the quotation marks of the list's last item.
    std::optional<Style> style;
    if (!entries.empty() && kind != Kind::comma) {
        const QChar quote = text[entries.back().span.start];
        style = quote == u'"'    ? Style::DoubleQuoted
                : quote == u'\'' ? Style::SingleQuoted
                                 : Style::Plain;
    }
    const int keyColumn = indentOf(lines[0]);
    const auto written = [&](const QString& item, const QString& prefix) {
        if (kind == Kind::comma)
            return item;
        if (kind == Kind::block) {
            const Written w = writeScalar(item, indentOf(prefix), style);
            return w.lines.isEmpty() ? w.head : w.head + u'\n' + w.lines.join(u'\n');
        }
        const Written w = writeScalar(item, keyColumn, style);
        const bool flowSafe =
            w.lines.isEmpty() && !std::any_of(w.head.begin(), w.head.end(), [](QChar c) {
                return QStringView(u",[]{}#").contains(c);
            });
        return flowSafe ? w.head : writeScalar(item, keyColumn, Style::DoubleQuoted).head;
    };

    qsizetype after = anchor; // the entry the next new item follows; -1 for the front
    for (qsizetype n = kept; n < items.size(); ++n) {
        Entry added{{0, 0}, true};
        if (entries.empty()) {
            // "[]": the first item goes inside the brackets.
            const QString item = written(items[n], QString());
            const qsizetype at = placed->open + 1;
            splice(at, at, item);
            added.span = {at, at + item.size()};
        } else if (after < 0) {
            const ItemSpan first = entries.front().span;
            if (onLines) {
                const qsizetype line = lineStart(first.start);
                const QString prefix = text.mid(line, first.start - line);
                const QString item = written(items[n], prefix);
                splice(line, line,
                       prefix + item + (kind == Kind::flow ? QStringLiteral(",") : QString()) +
                           u'\n');
                added.span = {line + prefix.size(), line + prefix.size() + item.size()};
            } else {
                const QString item = written(items[n], QString());
                splice(first.start, first.start, item + separator);
                added.span = {first.start, first.start + item.size()};
            }
        } else if (onLines) {
            bool comma = false;
            if (kind == Kind::flow) {
                comma = commaAfter(entries[after]) >= 0;
                if (!comma)
                    splice(entries[after].span.end, entries[after].span.end, QStringLiteral(","));
            }
            const ItemSpan previous = entries[after].span;
            const qsizetype line = lineStart(previous.start);
            const QString prefix = text.mid(line, previous.start - line);
            const QString item = written(items[n], prefix);
            const qsizetype at = lineEnd(previous.end);
            splice(at, at, u'\n' + prefix + item + (comma ? QStringLiteral(",") : QString()));
            added.span = {at + 1 + prefix.size(), at + 1 + prefix.size() + item.size()};
        } else {
            const qsizetype at = entries[after].span.end;
            const QString item = written(items[n], QString());
            splice(at, at, separator + item);
            added.span = {at + separator.size(), at + separator.size() + item.size()};
        }
        entries.insert(entries.begin() + (after + 1), added);
        ++after;
    }

    // The items that go, from the last: each with its line, or with the
    // separator before the next item (after the one before it, for the last).
    for (qsizetype k = qsizetype(entries.size()) - 1; k >= 0; --k) {
        if (entries[k].stays)
            continue;
        const ItemSpan span = entries[k].span;
        const bool last = k + 1 == qsizetype(entries.size());
        if (onLines) {
            const bool comma = kind == Kind::flow && commaAfter(entries[k]) >= 0;
            splice(lineStart(span.start) - 1, lineEnd(span.end), QString());
            entries.erase(entries.begin() + k);
            // The item before is now the last: it ends as this one did.
            if (kind == Kind::flow && last && !comma && k > 0) {
                if (const qsizetype at = commaAfter(entries[k - 1]); at >= 0)
                    splice(at, at + 1, QString());
            }
            continue;
        }
        if (!last)
            splice(span.start, entries[k + 1].span.start, QString());
        else if (k > 0)
            splice(entries[k - 1].span.end, span.end, QString());
        else
            splice(span.start, span.end, QString());
        entries.erase(entries.begin() + k);
    }

    QStringList result = text.split(u'\n');
    const std::optional<PlacedList> again = placeList(result, listText);
    if (!again || again->kind != kind || again->items != items)
        return std::nullopt;
    return result;
}

} // namespace frontmatteryaml

QString frontmatterEntry(const QString& key, const QString& value) {
    const frontmatteryaml::Written written = frontmatteryaml::writeScalar(value, 0);
    QString out = key + QStringLiteral(": ") + written.head + u'\n';
    for (const QString& line : written.lines)
        out += line + u'\n';
    return out;
}
