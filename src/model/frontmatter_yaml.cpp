#include "model/frontmatter_yaml.h"

#include "model/frontmatter.h"
#include "platform/text.h"

#include <algorithm>

namespace frontmatteryaml {

int indentOf(QStringView line) {
    int indent = 0;
    while (indent < line.size() && (line[indent] == u' ' || line[indent] == u'\t'))
        ++indent;
    return indent;
}

bool isBlank(QStringView line) {
    return textutil::trimmed(line).isEmpty();
}

bool isMarkerLine(QStringView line) {
    return textutil::trimmed(line) == u"---";
}

bool hasLineBreak(QStringView text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return textutil::isNewline(c); });
}

namespace {

bool hasMarkerLine(const QString& text) {
    const QStringList lines = textutil::splitLines(text);
    return std::any_of(lines.begin(), lines.end(),
                       [](const QString& l) { return isMarkerLine(l); });
}

} // namespace

QString spaces(int count) {
    return QString(count, u' ');
}

namespace {

// Lines moved `count` columns to the left, as far as their indentation goes.
QStringList dedented(const QStringList& lines, int count) {
    QStringList out;
    out.reserve(lines.size());
    for (const QString& line : lines)
        out.append(line.mid(std::min(count, indentOf(line))));
    return out;
}

} // namespace

QStringList relativeLines(const QStringList& lines) {
    return dedented(lines, indentOf(lines[0]));
}

void appendIndented(QStringList& out, const QStringList& lines, int indent) {
    for (const QString& line : lines)
        out.append(line.isEmpty() ? line : spaces(indent) + line);
}

QList<QStringList> segments(const QStringList& lines) {
    QList<QStringList> groups;
    int headIndent = -1;
    for (const QString& line : lines) {
        const bool blank = isBlank(line);
        if (!blank && (headIndent < 0 || indentOf(line) <= headIndent)) {
            groups.append({line});
            headIndent = indentOf(line);
        } else if (groups.isEmpty()) {
            groups.append({line});
        } else {
            groups.last().append(line);
        }
    }
    return groups;
}

std::optional<std::pair<QString, QString>> splitKeyLine(const QString& line) {
    const QString text = textutil::trimmed(line);
    const qsizetype colon = text.indexOf(u':');
    if (colon < 0)
        return std::nullopt;
    return std::pair{textutil::trimmed(QStringView(text).left(colon)), text.mid(colon + 1)};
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

// --- Scalars ---------------------------------------------------------------

namespace {

// Inside double quotation marks the writer escapes only what it must.
QString escaped(const QString& text) {
    QString out;
    out.reserve(text.size() + 8);
    for (QChar c : text) {
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == u'"')
            out += QStringLiteral("\\\"");
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else
            out += c;
    }
    return out;
}

QString unescaped(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\\' && i + 1 < text.size()) {
            const QChar next = text[i + 1];
            if (next == u'\\' || next == u'"' || next == u'n') {
                out += next == u'n' ? QChar(u'\n') : next;
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

struct BlockHeader {
    bool folded = false;
    int explicitIndent = 0;
};

// "|" or ">", optionally with an indentation digit and a chomping sign.
std::optional<BlockHeader> blockHeader(const QString& value) {
    if (value.isEmpty() || (value[0] != u'|' && value[0] != u'>'))
        return std::nullopt;
    BlockHeader header{value[0] == u'>', 0};
    bool chomping = false;
    for (qsizetype i = 1; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c >= u'1' && c <= u'9' && header.explicitIndent == 0)
            header.explicitIndent = c.unicode() - u'0';
        else if ((c == u'+' || c == u'-') && !chomping)
            chomping = true;
        else
            return std::nullopt;
    }
    return header;
}

// Folding of a ">" block: lines join with a space, an empty line is a line
// break, and deeper indented lines keep their breaks.
QString folded(const QStringList& pieces) {
    enum class Last { None, Empty, Text, More } last = Last::None;
    QString out;
    for (const QString& piece : pieces) {
        if (piece.isEmpty()) {
            out += u'\n';
            last = Last::Empty;
        } else if (piece[0] == u' ' || piece[0] == u'\t') {
            if (last == Last::Text || last == Last::More)
                out += u'\n';
            out += piece;
            last = Last::More;
        } else {
            if (last == Last::Text)
                out += u' ';
            else if (last == Last::More)
                out += u'\n';
            out += piece;
            last = Last::Text;
        }
    }
    return out;
}

} // namespace

// Reads a value: `head` is the text right of "key:" (or of "- "), `rest` the
// lines after it, `parent` the column of the key. With a key, the value is
// read as the frontmatter grammar reads it (quotes removed, true and false
// as truth values); without one (list items, commands) as text.
Scalar readScalar(const QString& key, const QString& head, const QStringList& rest, int parent) {
    const QString value = textutil::trimmed(head);
    if (const std::optional<BlockHeader> block = blockHeader(value)) {
        int blockIndent = parent + block->explicitIndent;
        if (block->explicitIndent == 0) {
            const auto first = std::find_if(rest.begin(), rest.end(),
                                            [](const QString& l) { return !isBlank(l); });
            if (first == rest.end() || indentOf(*first) <= parent)
                return {};
            blockIndent = indentOf(*first);
        }
        qsizetype consumed = 0;
        for (qsizetype i = 0; i < rest.size(); ++i) {
            if (indentOf(rest[i]) >= blockIndent)
                consumed = i + 1;
            else if (!isBlank(rest[i]))
                break;
        }
        QStringList pieces;
        for (qsizetype i = 0; i < consumed; ++i)
            pieces.append(indentOf(rest[i]) >= blockIndent ? rest[i].mid(blockIndent) : QString());
        return {block->folded ? folded(pieces) : pieces.join(u'\n'), false, consumed};
    }

    // A plain or quoted value may go on over deeper lines, joined by spaces.
    QString text = value;
    qsizetype consumed = 0;
    int pendingBreaks = 0;
    for (qsizetype i = 0; i < rest.size(); ++i) {
        if (isBlank(rest[i])) {
            ++pendingBreaks;
            continue;
        }
        if (indentOf(rest[i]) <= parent)
            break;
        if (!text.isEmpty())
            text += pendingBreaks > 0 ? QString(pendingBreaks, u'\n') : QStringLiteral(" ");
        text += textutil::trimmed(rest[i]);
        pendingBreaks = 0;
        consumed = i + 1;
    }

    // The writer's one escaped form: double quotation marks around a value
    // that holds a "---" line, which may not stand on a line of its own.
    const QString trimmedText = textutil::trimmed(text);
    if (trimmedText.size() >= 2 && trimmedText.startsWith(u'"') && trimmedText.endsWith(u'"')) {
        const QString inner = unescaped(QStringView(trimmedText).mid(1, trimmedText.size() - 2));
        if (hasMarkerLine(inner))
            return {inner, false, consumed};
    }
    if (!key.isEmpty()) {
        const FrontmatterValue read = parseFrontmatterValue(text, key);
        if (read.isBool())
            return {QString(), true, consumed};
        return {read.text(), false, consumed};
    }
    return {frontmatterTextValue(text), false, consumed};
}

// The plainest writing that reads back as `value`. A value with a line break
// becomes a "|" block, unless one of its lines is "---": that would end the
// frontmatter, so such a value is written on one line in double quotation
// marks with its breaks escaped.
Written writeScalar(const QString& key, const QString& value, int parent) {
    const bool multiLine = hasLineBreak(value);
    const QString text = multiLine ? textutil::splitLines(value).join(u'\n') : value;
    const auto readsBack = [&](const Written& written) {
        const Scalar read = readScalar(key, written.head, written.lines, parent);
        return !read.isBool && read.text == text && read.consumed == written.lines.size();
    };

    QList<Written> candidates;
    if (!multiLine) {
        candidates.append({text, {}});
        const Written doubleQuoted{u'"' + text + u'"', {}};
        const Written singleQuoted{u'\'' + text + u'\'', {}};
        // Quotation marks that the value does not hold itself, where it can.
        candidates.append(text.contains(u'"') ? singleQuoted : doubleQuoted);
        candidates.append(text.contains(u'"') ? doubleQuoted : singleQuoted);
    }
    const QStringList pieces = text.split(u'\n');
    if (std::none_of(pieces.begin(), pieces.end(),
                     [](const QString& p) { return isMarkerLine(p); })) {
        // The block's indentation is found from its first non-blank line, so
        // a block whose first text starts with a space states it.
        const auto first = std::find_if(pieces.begin(), pieces.end(),
                                        [](const QString& p) { return !isBlank(p); });
        const bool stated =
            first == pieces.end() || first->startsWith(u' ') || first->startsWith(u'\t');
        Written block{stated ? QStringLiteral("|2") : QStringLiteral("|"), {}};
        for (const QString& piece : pieces)
            block.lines.append(spaces(parent + 2) + piece);
        candidates.append(block);
    }
    candidates.append({u'"' + escaped(text) + u'"', {}});

    for (const Written& candidate : candidates) {
        if (readsBack(candidate))
            return candidate;
    }
    return candidates.last();
}

} // namespace frontmatteryaml
