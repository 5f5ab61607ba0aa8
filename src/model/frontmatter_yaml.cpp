/*
 * Line-level helpers for the frontmatter YAML subset: indentation, blank, comment, marker and item
 * tests, key and item splitting, and the cut of a block's lines into groups. segments and
 * keyGroups share one pass. That pass tracks the column of the current group's head and whether
 * the head may still take "- " items written at that same column.
 */
#include "model/frontmatter_yaml.h"

#include "platform/text.h"

#include <algorithm>

namespace frontmatteryaml {

int indentOf(QStringView line) {
    int indent = 0;
    // A tab counts as one column, the same as a space.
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
    // The first line must exist. Each line moves left by at most the first line's indentation: "
    // a:", "    b", " c" become "a:", "  b", "c".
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
    // -1 until the first line that opens a group.
    int headIndent = -1;
    bool headTakesItems = false;
    for (const QString& line : lines) {
        const bool blank = opensNoGroup(line);
        const bool item = itemsStayWithTheirKey && !blank && isItemLine(line);
        // A line opens a group when it is no deeper than the head, except that an item at the
        // head's column joins a head still taking items. With "tools:" then "- a", keyGroups keeps
        // them together while segments cuts them apart.
        const bool opens = !blank && (headIndent < 0 || indentOf(line) < headIndent ||
                                      (indentOf(line) == headIndent && !(item && headTakesItems)));
        if (opens) {
            groups.append({line});
            headIndent = indentOf(line);
            const QStringView text = textutil::trimmedView(line);
            const qsizetype colon = text.indexOf(u':');
            // Only a key with nothing after its colon takes items: "tools:" does, "tools: x" and
            // "- a:" do not.
            headTakesItems =
                !item && colon >= 0 && textutil::trimmedView(text.mid(colon + 1)).isEmpty();
        } else if (groups.isEmpty()) {
            // Lines that open no group before any head start the first group, and following such
            // lines join it.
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
    // The key is trimmed; the text after the colon is kept as written for the value reader.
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
    // The column is the line's indentation plus the dash and the white space after it: "  -  a"
    // gives 5, where "a" stands.
    return std::pair{indentOf(line) + int(rest - pos), line.mid(rest)};
}

bool isSpaceOrTab(QChar c) {
    return c == u' ' || c == u'\t';
}

// Where a comment starts in a line of a plain value (its leading white space
// already gone): at a "#" that begins the line or follows white space. A value
// that opens with a quotation mark but is no valid quoted value still keeps a
// "#" inside its marks.
qsizetype plainCommentStart(QStringView line) {
    qsizetype from = 0;
    // A leading quote pushes the search past its matching mark: "'a # b' # c" finds the comment at
    // 8. With no closing mark the search starts at 0.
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

} // namespace frontmatteryaml
