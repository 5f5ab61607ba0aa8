/*
 * Reads a frontmatter block into a dictionary of FrontmatterValue. frontmatterLayout finds the
 * opening and closing "---" lines and splits only the lines up to the closing one, remembering
 * where the body starts. parseFrontmatter then cuts the block into key groups with
 * frontmatteryaml, reads each group's value as a scalar and turns unquoted true and false into
 * truth values. frontmatterList walks the same key groups from raw content to read list values.
 * Nested dictionaries and lists sit behind shared pointers to const, so copying a value shares its
 * container.
 */
#include "model/frontmatter.h"

#include "model/frontmatter_yaml.h"
#include "platform/text.h"

#include <QVarLengthArray>

using frontmatteryaml::indentOf;
using frontmatteryaml::isMarkerLine;

// A default value is the empty text, so isText() is true for it.
FrontmatterValue::FrontmatterValue()
    : m_value(QString()) {}
FrontmatterValue::FrontmatterValue(QString text)
    : m_value(std::move(text)) {}
FrontmatterValue::FrontmatterValue(bool value)
    : m_value(value) {}
// The container is held through a shared_ptr to const, which lets the variant hold its own
// recursive type; copies share the same container.
FrontmatterValue::FrontmatterValue(Dictionary dictionary)
    : m_value(std::make_shared<const Dictionary>(std::move(dictionary))) {}
FrontmatterValue::FrontmatterValue(List list)
    : m_value(std::make_shared<const List>(std::move(list))) {}

bool FrontmatterValue::isText() const {
    return std::holds_alternative<QString>(m_value);
}
bool FrontmatterValue::isBool() const {
    return std::holds_alternative<bool>(m_value);
}
bool FrontmatterValue::isDictionary() const {
    return std::holds_alternative<std::shared_ptr<const Dictionary>>(m_value);
}
bool FrontmatterValue::isList() const {
    return std::holds_alternative<std::shared_ptr<const List>>(m_value);
}

QString FrontmatterValue::text() const {
    const QString* text = std::get_if<QString>(&m_value);
    return text ? *text : QString();
}

bool FrontmatterValue::boolValue() const {
    const bool* value = std::get_if<bool>(&m_value);
    return value && *value;
}

const FrontmatterValue::Dictionary& FrontmatterValue::dictionary() const {
    // The static empty container gives every caller a valid reference even when the value is of
    // another kind.
    static const Dictionary empty;
    const auto* value = std::get_if<std::shared_ptr<const Dictionary>>(&m_value);
    return value ? **value : empty;
}

const FrontmatterValue::List& FrontmatterValue::list() const {
    static const List empty;
    const auto* value = std::get_if<std::shared_ptr<const List>>(&m_value);
    return value ? **value : empty;
}

// Kinds are compared first, so the text "true" never equals the truth value true. Containers
// compare by content, not by pointer.
bool FrontmatterValue::operator==(const FrontmatterValue& other) const {
    if (m_value.index() != other.m_value.index())
        return false;
    if (isText())
        return text() == other.text();
    if (isBool())
        return boolValue() == other.boolValue();
    if (isDictionary())
        return dictionary() == other.dictionary();
    return list() == other.list();
}

const QSet<QString>& frontmatterBooleanKeys() {
    static const QSet<QString> keys{QStringLiteral("user-invocable"),
                                    QStringLiteral("disable-model-invocation")};
    return keys;
}

namespace {

// Every line break (CR LF as one) written as "\n".
QString withLfBreaks(QStringView text) {
    // `out` is filled only once a break other than LF appears. A text with no such break returns a
    // copy unchanged; "a\r\nb" becomes "a\nb".
    QString out;
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n' || !textutil::isNewline(text[i]))
            continue;
        if (out.isEmpty())
            out.reserve(text.size());
        out += text.mid(from, i - from);
        out += u'\n';
        // CR LF is consumed as one break, so it yields a single "\n".
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        from = i + 1;
    }
    if (from == 0)
        return text.toString();
    out += text.mid(from);
    return out;
}

// Length of the line break at `at`: 2 for CR LF, else 1.
qsizetype breakLength(QStringView text, qsizetype at) {
    return text[at] == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n' ? 2 : 1;
}

} // namespace

FrontmatterLayout frontmatterLayout(const QString& content) {
    FrontmatterLayout layout;
    // The whole content is kept so that body() can cut it later without scanning again.
    layout.m_content = content;
    // Editors on some systems start a UTF-8 file with a byte-order mark; the
    // block still opens the file.
    layout.byteOrderMark = content.startsWith(QChar(0xfeff));
    const qsizetype offset = layout.byteOrderMark ? 1 : 0;
    const QStringView text = QStringView(content).mid(offset);

    // Without "---" at the top there is no block, whatever follows.
    qsizetype first = 0;
    // Leading white space and blank lines are skipped only for this test. The line scan below
    // starts at 0, so such blank lines become lines before the opening marker: "\n---\na: 1\n---"
    // gives the lines "", "---", "a: 1", "---", with opening 1 and closing 3.
    while (first < text.size() &&
           (textutil::isHorizontalWhitespace(text[first]) || textutil::isNewline(text[first])))
        ++first;
    if (!text.mid(first).startsWith(u"---"))
        return layout;

    // Line by line up to the closing marker: the rest is never split.
    QVarLengthArray<QStringView, 64> lines;
    qsizetype opening = -1;
    qsizetype start = 0;
    for (;;) {
        qsizetype end = start;
        while (end < text.size() && !textutil::isNewline(text[end]))
            ++end;
        lines.append(text.mid(start, end - start));
        // The first marker line opens the block and the second closes it. The loop breaks with
        // `start` at the closing line.
        if (isMarkerLine(lines.back())) {
            if (opening >= 0)
                break;
            opening = lines.size() - 1;
        }
        // The collected lines are dropped here, so a layout without a closing marker has empty
        // `lines` and closing -1.
        if (end == text.size())
            return layout; // no closing marker
        start = end + breakLength(text, end);
    }
    layout.opening = opening;
    layout.closing = lines.size() - 1;
    layout.lines.reserve(lines.size());
    for (QStringView line : std::as_const(lines))
        layout.lines.append(line.toString());

    // The body starts after the closing line and the line breaks right after it.
    qsizetype at = start + lines.back().size();
    layout.bodyLine = layout.closing;
    // When the closing marker ends the text, bodyLine stays at closing and the body is empty.
    if (at < text.size()) {
        at += breakLength(text, at);
        ++layout.bodyLine;
        while (at < text.size() && textutil::isNewline(text[at])) {
            at += breakLength(text, at);
            ++layout.bodyLine;
        }
    }
    // `at` was measured in the view past the byte-order mark, so the mark's one character is added
    // back.
    layout.m_bodyStart = offset + at;
    return layout;
}

QStringList FrontmatterLayout::blockLines() const {
    if (closing < 0)
        return {};
    // Only the lines strictly between the markers: opening 1 and closing 3 give lines.mid(2, 1).
    return lines.mid(opening + 1, closing - opening - 1);
}

QString FrontmatterLayout::body() const {
    if (closing < 0)
        return m_content;
    // Breaks are rewritten as "\n" only when the body is asked for.
    return withLfBreaks(QStringView(m_content).mid(m_bodyStart));
}

FrontmatterParseResult parseFrontmatter(const QString& content) {
    FrontmatterParseResult result{std::nullopt, frontmatterLayout(content)};
    if (result.layout.closing < 0)
        return result;
    Frontmatter frontmatter = parseFrontmatterLines(result.layout.blockLines());
    // A block with no key (only blank or comment lines) gives no frontmatter, the same as no block
    // at all.
    if (!frontmatter.isEmpty())
        result.frontmatter = std::move(frontmatter);
    return result;
}

namespace {

// The lines under "hooks:", each read on its own: "key: value" lines become
// entries of the nested dictionary, other lines its "_raw" text.
Frontmatter hooksBlock(const QStringList& lines) {
    // Each line is read alone, so indentation is lost. "command: run" becomes an entry, a line
    // without a colon is appended to "_raw" with "\n", and a repeated key replaces the earlier
    // one.
    Frontmatter nested;
    for (const QString& line : lines) {
        const QString trimmedLine = textutil::trimmed(line);
        if (trimmedLine.isEmpty() || trimmedLine.startsWith(u'#'))
            continue;
        const qsizetype colon = trimmedLine.indexOf(u':');
        if (colon < 0) {
            const FrontmatterValue raw = nested.value(QStringLiteral("_raw"));
            nested.insert(QStringLiteral("_raw"),
                          FrontmatterValue(raw.text() + trimmedLine + u'\n'));
            continue;
        }
        const QString key = textutil::trimmed(QStringView(trimmedLine).left(colon));
        const QString valueText = textutil::trimmed(QStringView(trimmedLine).mid(colon + 1));
        nested.insert(key, valueText.isEmpty() ? FrontmatterValue(QString())
                                               : parseFrontmatterValue(valueText, key));
    }
    return nested;
}

} // namespace

Frontmatter parseFrontmatterLines(const QStringList& lines) {
    Frontmatter result;
    // Lines deeper than a key, and "- " items at its column, belong to its
    // value: they are never keys of their own.
    for (const QStringList& group : frontmatteryaml::keyGroups(lines)) {
        const auto keyLine = frontmatteryaml::splitKeyLine(group[0]);
        // A group headed by a blank, comment or colon-less line is skipped together with every
        // line it holds.
        if (frontmatteryaml::isBlankOrComment(group[0]) || !keyLine)
            continue;
        const QString& key = keyLine->first;
        const QStringList rest = group.mid(1);
        // Only "hooks:" with nothing after the colon becomes a dictionary; "hooks: x" is read as
        // an ordinary value.
        if (key == u"hooks" && textutil::trimmed(keyLine->second).isEmpty()) {
            result.insert(key, FrontmatterValue(hooksBlock(rest)));
            continue;
        }
        // QMap::insert replaces, so the last group of a repeated key wins.
        result.insert(
            key, frontmatterValue(
                     frontmatteryaml::readScalar(keyLine->second, rest, indentOf(group[0])), key));
    }
    return result;
}

FrontmatterValue frontmatterValue(const frontmatteryaml::Scalar& scalar, const QString& key) {
    using frontmatteryaml::Style;
    // An empty plain value stays empty text, even for a boolean key: "user-invocable:" reads as
    // "", not false.
    if (scalar.style == Style::Plain && scalar.text.isEmpty())
        return FrontmatterValue(QString());
    // Only unquoted words are truth values.
    const bool plain = scalar.style == Style::Plain;
    const auto is = [&](QStringView word) {
        return scalar.text.compare(word, Qt::CaseInsensitive) == 0;
    };
    // For these keys anything but an unquoted true is false: quoted "true", "yes" and "1" all give
    // false.
    if (frontmatterBooleanKeys().contains(key))
        return FrontmatterValue(plain && is(u"true"));
    if (plain && is(u"true"))
        return FrontmatterValue(true);
    if (plain && is(u"false"))
        return FrontmatterValue(false);
    // Quoted 'false' reaches here and stays text.
    return FrontmatterValue(scalar.text);
}

FrontmatterValue parseFrontmatterValue(const QString& value, const QString& key) {
    // With no following lines, a head of "|" or ">" would read as an empty block. Instead the
    // trimmed head is kept as plain text, so "|" reads as the text "|".
    const frontmatteryaml::Scalar scalar = frontmatteryaml::readScalar(value, {}, 0);
    if (scalar.style == frontmatteryaml::Style::Literal ||
        scalar.style == frontmatteryaml::Style::Folded)
        return frontmatterValue({textutil::trimmed(value), frontmatteryaml::Style::Plain, 0, false},
                                key);
    return frontmatterValue(scalar, key);
}

std::optional<QString> frontmatterText(const Frontmatter& frontmatter, const QString& key) {
    const auto it = frontmatter.constFind(key);
    // A truth value or container gives none rather than an empty text, so callers can tell "absent
    // or not text" from "".
    if (it == frontmatter.constEnd() || !it->isText())
        return std::nullopt;
    return it->text();
}

std::optional<QString> frontmatterText(const std::optional<Frontmatter>& frontmatter,
                                       const QString& key) {
    return frontmatter ? frontmatterText(*frontmatter, key) : std::nullopt;
}

bool frontmatterHasHooks(const std::optional<Frontmatter>& frontmatter) {
    if (!frontmatter || frontmatter->isEmpty())
        return false;
    const auto it = frontmatter->constFind(QStringLiteral("hooks"));
    if (it == frontmatter->constEnd())
        return false;
    // "hooks:" with no lines under it parses to an empty dictionary and counts as no hooks. Any
    // other kind counts as hooks, including a text or a truth value.
    if (it->isDictionary())
        return !it->dictionary().isEmpty();
    return true;
}

QString describeFrontmatterValue(const FrontmatterValue& value) {
    if (value.isBool())
        return value.boolValue() ? QStringLiteral("Yes") : QStringLiteral("No");
    if (value.isText())
        return value.text().isEmpty() ? QStringLiteral("(empty)") : value.text();
    // Containers are shown only by their size: braces for a dictionary, brackets for a list.
    const auto items = [](qsizetype count) {
        return textutil::countText(count, QStringLiteral("item"), QStringLiteral("items"));
    };
    if (value.isDictionary())
        return u'{' + items(value.dictionary().size()) + u'}';
    return u'[' + items(value.list().size()) + u']';
}

std::optional<QStringList> frontmatterList(const QString& content, const QString& key,
                                           FrontmatterListText text) {
    const FrontmatterLayout layout = frontmatterLayout(content);
    if (layout.closing < 0)
        return std::nullopt;
    // The same keys parseFrontmatter reads: an indented "key:" line belongs to
    // the value above it, and a later line of the key replaces an earlier one.
    std::optional<QStringList> result;
    for (const QStringList& group : frontmatteryaml::keyGroups(layout.blockLines())) {
        const auto keyLine = frontmatteryaml::splitKeyLine(group[0]);
        if (frontmatteryaml::isBlankOrComment(group[0]) || !keyLine || keyLine->first != key)
            continue;
        const QStringList rest = group.mid(1);
        const int column = indentOf(group[0]);
        // Each matching group resets the result so the last one decides, even when it holds no
        // list. "tools: [a]" followed by "tools: b" gives none unless comma-separated text is
        // accepted.
        result.reset();
        if (const auto list = frontmatteryaml::readList(keyLine->second, rest, column)) {
            result = QStringList();
            for (const QString& item : list->items) {
                // Empty items such as those in "[a, , b]" are dropped from the result.
                if (!item.isEmpty())
                    result->append(item);
            }
            continue;
        }
        if (text != FrontmatterListText::commaSeparated)
            continue;
        const FrontmatterValue value =
            frontmatterValue(frontmatteryaml::readScalar(keyLine->second, rest, column), key);
        const QString written = value.text();
        // An empty value leaves the result as none rather than an empty list.
        if (written.isEmpty())
            continue;
        result = QStringList();
        // The split runs on the text after quotes are undone, so "'a, b'" still gives the items a
        // and b.
        for (QStringView piece : QStringView(written).split(u',')) {
            const QString item = textutil::trimmed(piece);
            if (!item.isEmpty())
                result->append(item);
        }
    }
    return result;
}
