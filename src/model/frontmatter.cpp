#include "model/frontmatter.h"

#include "model/frontmatter_yaml.h"
#include "platform/text.h"

using frontmatteryaml::indentOf;
using frontmatteryaml::isMarkerLine;

FrontmatterValue::FrontmatterValue()
    : m_value(QString()) {}
FrontmatterValue::FrontmatterValue(QString text)
    : m_value(std::move(text)) {}
FrontmatterValue::FrontmatterValue(bool value)
    : m_value(value) {}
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
    static const Dictionary empty;
    const auto* value = std::get_if<std::shared_ptr<const Dictionary>>(&m_value);
    return value ? **value : empty;
}

const FrontmatterValue::List& FrontmatterValue::list() const {
    static const List empty;
    const auto* value = std::get_if<std::shared_ptr<const List>>(&m_value);
    return value ? **value : empty;
}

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

FrontmatterLayout frontmatterLayout(const QString& content) {
    FrontmatterLayout layout;
    // Editors on some systems start a UTF-8 file with a byte-order mark; the
    // block still opens the file.
    layout.byteOrderMark = content.startsWith(QChar(0xfeff));
    const QStringView text = QStringView(content).mid(layout.byteOrderMark ? 1 : 0);
    if (!textutil::trimmedWhitespaceAndNewlines(text).startsWith(u"---")) {
        layout.body = content;
        return layout;
    }
    layout.lines = textutil::splitLines(text);
    const QStringList& lines = layout.lines;
    qsizetype opening = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!isMarkerLine(lines[i]))
            continue;
        if (opening < 0) {
            opening = i;
        } else {
            layout.opening = opening;
            layout.closing = i;
            break;
        }
    }
    if (layout.closing < 0) {
        layout.body = content;
        return layout;
    }

    QString body = lines.mid(layout.closing + 1).join(u'\n');
    qsizetype leading = 0;
    while (leading < body.size() && textutil::isNewline(body[leading]))
        ++leading;
    body.remove(0, leading);
    layout.body = body;
    return layout;
}

FrontmatterParseResult parseFrontmatter(const QString& content) {
    const FrontmatterLayout layout = frontmatterLayout(content);
    if (layout.closing < 0)
        return {std::nullopt, content};
    const Frontmatter frontmatter = parseFrontmatterLines(
        layout.lines.mid(layout.opening + 1, layout.closing - layout.opening - 1));
    if (frontmatter.isEmpty())
        return {std::nullopt, layout.body};
    return {frontmatter, layout.body};
}

namespace {

// The lines under "hooks:", each read on its own: "key: value" lines become
// entries of the nested dictionary, other lines its "_raw" text.
Frontmatter hooksBlock(const QStringList& lines) {
    Frontmatter nested;
    for (const QString& line : lines) {
        const QString trimmedLine = textutil::trimmed(line);
        if (trimmedLine.isEmpty())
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
        if (frontmatteryaml::isBlank(group[0]) || !keyLine)
            continue;
        const QString& key = keyLine->first;
        const QStringList rest = group.mid(1);
        if (key == u"hooks" && textutil::trimmed(keyLine->second).isEmpty()) {
            result.insert(key, FrontmatterValue(hooksBlock(rest)));
            continue;
        }
        result.insert(
            key, frontmatterValue(
                     frontmatteryaml::readScalar(keyLine->second, rest, indentOf(group[0])), key));
    }
    return result;
}

FrontmatterValue frontmatterValue(const frontmatteryaml::Scalar& scalar, const QString& key) {
    using frontmatteryaml::Style;
    if (scalar.style == Style::Plain && scalar.text.isEmpty())
        return FrontmatterValue(QString());
    // Only unquoted words are truth values.
    const bool plain = scalar.style == Style::Plain;
    const QString lowered = scalar.text.toLower();
    if (frontmatterBooleanKeys().contains(key))
        return FrontmatterValue(plain && lowered == u"true");
    if (plain && lowered == u"true")
        return FrontmatterValue(true);
    if (plain && lowered == u"false")
        return FrontmatterValue(false);
    return FrontmatterValue(scalar.text);
}

QString frontmatterTextValue(const QString& value) {
    const frontmatteryaml::Scalar scalar = frontmatteryaml::readScalar(value, {}, 0);
    if (scalar.style == frontmatteryaml::Style::Literal ||
        scalar.style == frontmatteryaml::Style::Folded)
        return textutil::trimmed(value);
    return scalar.text;
}

FrontmatterValue parseFrontmatterValue(const QString& value, const QString& key) {
    const frontmatteryaml::Scalar scalar = frontmatteryaml::readScalar(value, {}, 0);
    if (scalar.style == frontmatteryaml::Style::Literal ||
        scalar.style == frontmatteryaml::Style::Folded)
        return frontmatterValue({textutil::trimmed(value), frontmatteryaml::Style::Plain, 0, false},
                                key);
    return frontmatterValue(scalar, key);
}

bool frontmatterHasHooks(const std::optional<Frontmatter>& frontmatter) {
    if (!frontmatter || frontmatter->isEmpty())
        return false;
    const auto it = frontmatter->constFind(QStringLiteral("hooks"));
    if (it == frontmatter->constEnd())
        return false;
    if (it->isDictionary())
        return !it->dictionary().isEmpty();
    return true;
}

QString describeFrontmatterValue(const FrontmatterValue& value) {
    if (value.isBool())
        return value.boolValue() ? QStringLiteral("Yes") : QStringLiteral("No");
    if (value.isText())
        return value.text().isEmpty() ? QStringLiteral("(empty)") : value.text();
    const auto items = [](qsizetype count) {
        return textutil::countText(count, QStringLiteral("item"), QStringLiteral("items"));
    };
    if (value.isDictionary())
        return u'{' + items(value.dictionary().size()) + u'}';
    return u'[' + items(value.list().size()) + u']';
}

namespace {

// "[a, 'b', ]" -> a, b. Commas inside quotes do not split.
QStringList flowListItems(QStringView inner) {
    QStringList items;
    QString current;
    QChar quote;
    auto finish = [&] {
        const QString item = frontmatterTextValue(current);
        if (!item.isEmpty())
            items.append(item);
        current.clear();
    };
    for (QChar c : inner) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u',') {
            finish();
            continue;
        }
        current.append(c);
    }
    finish();
    return items;
}

} // namespace

std::optional<QStringList> frontmatterList(const QString& content, const QString& key) {
    const FrontmatterLayout layout = frontmatterLayout(content);
    if (layout.closing < 0)
        return std::nullopt;
    // The same lines and keys parseFrontmatter reads: an indented "key:" line
    // belongs to the value above it.
    const QStringList lines =
        layout.lines.mid(layout.opening + 1, layout.closing - layout.opening - 1);
    std::optional<QStringList> result;
    for (const QStringList& group : frontmatteryaml::keyGroups(lines)) {
        const auto keyLine = frontmatteryaml::splitKeyLine(group[0]);
        if (frontmatteryaml::isBlank(group[0]) || !keyLine || keyLine->first != key)
            continue;
        const QString value = textutil::trimmed(keyLine->second);
        if (value.startsWith(u'[') && value.endsWith(u']')) {
            result = flowListItems(QStringView(value).mid(1, value.size() - 2));
        } else if (value.isEmpty()) {
            QStringList items;
            bool any = false;
            for (const QString& line : group.mid(1)) {
                const QString item = textutil::trimmed(line);
                if (item.isEmpty())
                    continue;
                if (!item.startsWith(u'-') || item.startsWith(u"---"))
                    break;
                any = true;
                const QString text = frontmatterTextValue(QStringView(item).mid(1).toString());
                if (!text.isEmpty())
                    items.append(text);
            }
            result = any ? std::optional<QStringList>(items) : std::nullopt;
        } else {
            result = std::nullopt;
        }
    }
    return result;
}
