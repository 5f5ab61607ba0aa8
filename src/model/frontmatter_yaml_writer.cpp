#include "model/frontmatter_yaml.h"

#include "platform/text.h"

#include <QRegularExpression>

#include <algorithm>
#include <utility>
#include <vector>

namespace frontmatteryaml {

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
    QChar quote;           // a text of items in quotation marks: the mark, else none
    // Without items: where the first one goes, and what goes around it.
    qsizetype firstAt = -1;
    QString firstBefore;
    QString firstAfter;
};

// Where a quoted value that opens at `from` closes on its line: the offset
// after its closing mark, or -1 when it goes on past the line.
qsizetype quotedEnd(QStringView text, qsizetype from) {
    const QChar quote = text[from];
    for (qsizetype i = from + 1; i < text.size() && text[i] != u'\n'; ++i) {
        if (quote == u'"' && text[i] == u'\\') {
            ++i;
        } else if (text[i] == quote) {
            if (quote == u'\'' && i + 1 < text.size() && text[i + 1] == u'\'')
                ++i;
            else
                return i + 1;
        }
    }
    return -1;
}

// The items of a text separated by commas that stands alone on one line of
// `placed.text`, from `from` to the comment or the line's end: plain, or in
// one pair of quotation marks that keep their escapes. `read` is the text as
// YAML reads it, which the items must give.
bool placeCommaText(PlacedList& placed, qsizetype from, const QString& read) {
    const QString& text = placed.text;
    qsizetype lineEnd = text.indexOf(u'\n', from);
    if (lineEnd < 0)
        lineEnd = text.size();
    qsizetype begin = from;
    qsizetype end = from + plainCommentStart(QStringView(text).mid(from, lineEnd - from));
    const QChar opening = text[from];
    if (opening == u'"' || opening == u'\'') {
        const qsizetype close = quotedEnd(text, from);
        if (close < 0)
            return false;
        qsizetype after = close;
        while (after < lineEnd && isSpaceOrTab(text[after]))
            ++after;
        if (after < lineEnd && !(text[after] == u'#' && after > close))
            return false;
        placed.quote = opening;
        placed.firstAt = from + 1;
        begin = from + 1;
        end = close - 1;
    } else if (QStringView(u"[{#").contains(opening)) {
        return false;
    } else {
        while (end > begin && isSpaceOrTab(text[end - 1]))
            --end;
    }
    placed.kind = PlacedList::Kind::comma;
    // The text read is cut at its commas and each item trimmed of spaces, so
    // the written text is cut where its pieces read as those: in double
    // quotation marks an escape may stand for a comma or a space ("\x2C",
    // "\t"), and then parts two items as the character would while it stays
    // as written.
    struct Piece {
        qsizetype start = 0;
        qsizetype end = 0;
        QString read;
    };
    std::vector<Piece> pieces;
    const QStringView quoted = QStringView(text).left(end);
    for (qsizetype i = begin; i < end;) {
        Piece piece{i, i + 1, QString(text[i])};
        if (placed.quote == u'"' && text[i] == u'\\') {
            piece.read.clear();
            piece.end = i + 1;
            if (piece.end >= end || !appendEscape(quoted, piece.end, piece.read))
                return false;
        } else if (placed.quote == u'\'' && text[i] == u'\'') {
            piece.end = i + 2; // a doubled quotation mark
        }
        pieces.push_back(piece);
        i = piece.end;
    }
    const auto isSpace = [](const Piece& piece) {
        return piece.read.size() == 1 && textutil::isHorizontalWhitespace(piece.read[0]);
    };
    qsizetype partStart = 0;
    for (qsizetype p = 0; p <= qsizetype(pieces.size()); ++p) {
        if (p < qsizetype(pieces.size()) && pieces[p].read != u",")
            continue;
        qsizetype first = partStart;
        qsizetype last = p;
        while (first < last && isSpace(pieces[first]))
            ++first;
        while (last > first && isSpace(pieces[last - 1]))
            --last;
        // "a,,b" and "a," read as a and b, and a; "a, , b" holds an empty item.
        if (partStart < p && first == last)
            return false;
        if (first < last) {
            QString item;
            for (qsizetype k = first; k < last; ++k)
                item += pieces[k].read;
            placed.items.append(item);
            placed.spans.append({pieces[first].start, pieces[last - 1].end});
        }
        partStart = p + 1;
    }
    QStringList readItems;
    for (const QString& part : read.split(u',', Qt::SkipEmptyParts))
        readItems.append(textutil::trimmed(part));
    return readItems == placed.items;
}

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
            placed.firstAt = list->open + base + 1;
        return placed;
    }
    if (listText != FrontmatterListText::commaSeparated)
        return std::nullopt;
    // A text of items on the key's line, or alone on the line under it.
    const Scalar scalar = readScalar(head, rest, parent);
    if (scalar.collection || scalar.style == Style::Literal || scalar.style == Style::Folded)
        return std::nullopt;
    const QStringView value = textutil::trimmedView(head);
    if (!value.isEmpty() && value[0] != u'#') {
        if (scalar.consumed > 0 ||
            !placeCommaText(placed, base + (value.data() - head.data()), scalar.text))
            return std::nullopt;
        return placed;
    }
    if (scalar.consumed == 1) {
        if (!placeCommaText(placed, lines[0].size() + 1 + indentOf(rest[0]), scalar.text))
            return std::nullopt;
        return placed;
    }
    if (scalar.consumed > 0)
        return std::nullopt;
    // No value yet: the first item goes after the colon, before a comment.
    placed.kind = PlacedList::Kind::comma;
    if (value.isEmpty()) {
        placed.firstAt = lines[0].size();
        if (head.isEmpty() || !isSpaceOrTab(head.back()))
            placed.firstBefore = QStringLiteral(" ");
    } else {
        placed.firstAt = base + (value.data() - head.data());
        if (placed.firstAt == base)
            placed.firstBefore = QStringLiteral(" ");
        placed.firstAfter = QStringLiteral(" ");
    }
    return placed;
}

} // namespace

std::optional<QStringList> editList(const QStringList& lines, const QStringList& items,
                                    FrontmatterListText listText, const QStringList* commasKept) {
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
        QString item;
    };
    std::vector<Entry> entries;
    for (qsizetype i = 0; i < placed->spans.size(); ++i)
        entries.push_back({placed->spans[i], false, placed->items[i]});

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
    // Takes out the separator between two items. Where it runs over lines,
    // their comments stay, each on its line.
    const auto cutKeepingComments = [&](qsizetype from, qsizetype to) {
        const QStringList parts = text.mid(from, to - from).split(u'\n');
        QString comments;
        for (qsizetype i = 0; i < parts.size() && parts.size() > 1; ++i) {
            const QString& part = parts[i];
            qsizetype hash = 0;
            while (hash < part.size() &&
                   !(part[hash] == u'#' && (hash > 0 ? isSpaceOrTab(part[hash - 1]) : i > 0)))
                ++hash;
            if (hash == part.size())
                continue;
            const int indent = i > 0 ? indentOf(part) : 0;
            qsizetype start = hash;
            while (start > indent && isSpaceOrTab(part[start - 1]))
                --start;
            if (i > 0)
                comments += u'\n' + part.left(indent);
            comments += part.mid(start);
        }
        // A comment kept ends its line before what follows the separator.
        if (!comments.isEmpty() && to < text.size() && text[to] != u'\n')
            comments += u'\n' + parts.back().left(indentOf(parts.back()));
        splice(from, to, comments);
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
        if (kind == Kind::comma) {
            // In the text's quotation marks, with their escapes: whatever
            // else would not read back is caught below.
            if (placed->quote == u'\'')
                return QString(item).replace(u'\'', QStringLiteral("''"));
            if (placed->quote == u'"') {
                const QString quoted = doubleQuoted(item);
                return quoted.mid(1, quoted.size() - 2);
            }
            return item;
        }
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
        Entry added{{0, 0}, true, items[n]};
        if (entries.empty()) {
            // "[]", "''" or no value: the first item goes where the list has room for it.
            const QString item = written(items[n], QString());
            const qsizetype at = placed->firstAt;
            splice(at, at, placed->firstBefore + item + placed->firstAfter);
            added.span = {at + placed->firstBefore.size(),
                          at + placed->firstBefore.size() + item.size()};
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
            // The item before is now the last. Its line stays as the file
            // has it (a comma before "]" is allowed), but for a comma put
            // there only so that this item could follow: that goes with it.
            if (kind == Kind::flow && last && !comma && k > 0 && commasKept &&
                !commasKept->contains(entries[k - 1].item)) {
                if (const qsizetype at = commaAfter(entries[k - 1]); at >= 0)
                    splice(at, at + 1, QString());
            }
            continue;
        }
        splice(span.start, span.end, QString());
        if (!last)
            cutKeepingComments(span.start, entries[k + 1].span.start);
        else if (k > 0)
            cutKeepingComments(entries[k - 1].span.end, span.start);
        entries.erase(entries.begin() + k);
    }

    QStringList result = text.split(u'\n');
    const std::optional<PlacedList> again = placeList(result, listText);
    if (!again || again->kind != kind || again->items != items)
        return std::nullopt;
    return result;
}

QStringList itemsBeforeCommas(const QStringList& lines) {
    QStringList items;
    const std::optional<PlacedList> placed =
        lines.isEmpty() ? std::nullopt : placeList(lines, FrontmatterListText::none);
    if (!placed || placed->kind != PlacedList::Kind::flow)
        return items;
    for (qsizetype i = 0; i < placed->spans.size(); ++i) {
        qsizetype at = placed->spans[i].end;
        while (at < placed->text.size() && isSpaceOrTab(placed->text[at]))
            ++at;
        if (at < placed->text.size() && placed->text[at] == u',')
            items.append(placed->items[i]);
    }
    return items;
}

} // namespace frontmatteryaml

QString frontmatterEntry(const QString& key, const QString& value) {
    const frontmatteryaml::Written written = frontmatteryaml::writeScalar(value, 0);
    QString out = key + QStringLiteral(": ") + written.head + u'\n';
    for (const QString& line : written.lines)
        out += line + u'\n';
    return out;
}
