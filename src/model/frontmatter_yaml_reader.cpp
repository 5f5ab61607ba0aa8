#include "model/frontmatter_yaml.h"

#include "platform/text.h"

#include <QHash>

#include <algorithm>
#include <utility>
#include <vector>

namespace frontmatteryaml {

// --- Reading ------------------------------------------------------------------

namespace {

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

} // namespace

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

namespace {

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

} // namespace frontmatteryaml
