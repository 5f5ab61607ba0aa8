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
    if (!textutil::trimmedWhitespaceAndNewlines(content).startsWith(u"---")) {
        layout.body = content;
        return layout;
    }
    layout.lines = textutil::splitLines(content);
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
    // Keys are read from the second line of the text on: when blank lines
    // precede the opening marker, the marker itself is read (and ignored).
    const Frontmatter frontmatter = parseFrontmatterLines(layout.lines.mid(1, layout.closing - 1));
    if (frontmatter.isEmpty())
        return {std::nullopt, layout.body};
    return {frontmatter, layout.body};
}

Frontmatter parseFrontmatterLines(const QStringList& lines) {
    Frontmatter result;
    Frontmatter nested;
    bool inBlock = false;
    QString blockKey;
    int baseIndent = 0;

    for (const QString& line : lines) {
        const QString trimmedLine = textutil::trimmed(line);
        if (trimmedLine.isEmpty())
            continue;
        const int indent = indentOf(line);

        if (inBlock && indent <= baseIndent) {
            result.insert(blockKey, FrontmatterValue(nested));
            nested.clear();
            inBlock = false;
            blockKey.clear();
        }

        const qsizetype colon = trimmedLine.indexOf(u':');
        if (colon >= 0) {
            const QString key = textutil::trimmed(QStringView(trimmedLine).left(colon));
            const QString valueText = textutil::trimmed(QStringView(trimmedLine).mid(colon + 1));
            if (!valueText.isEmpty()) {
                const FrontmatterValue value = parseFrontmatterValue(valueText, key);
                if (inBlock)
                    nested.insert(key, value);
                else
                    result.insert(key, value);
            } else if (key == u"hooks") {
                nested.clear();
                inBlock = true;
                blockKey = key;
                baseIndent = indent;
            } else {
                result.insert(key, FrontmatterValue(QString()));
            }
        } else if (inBlock) {
            const FrontmatterValue raw = nested.value(QStringLiteral("_raw"));
            nested.insert(QStringLiteral("_raw"),
                          FrontmatterValue(raw.text() + trimmedLine + u'\n'));
        }
    }
    if (inBlock)
        result.insert(blockKey, FrontmatterValue(nested));
    return result;
}

QString frontmatterTextValue(const QString& value) {
    const QString trimmedValue = textutil::trimmed(value);
    if ((trimmedValue.startsWith(u'"') && trimmedValue.endsWith(u'"')) ||
        (trimmedValue.startsWith(u'\'') && trimmedValue.endsWith(u'\''))) {
        return trimmedValue.size() >= 2 ? trimmedValue.mid(1, trimmedValue.size() - 2) : QString();
    }
    return trimmedValue;
}

FrontmatterValue parseFrontmatterValue(const QString& value, const QString& key) {
    const QString trimmedValue = textutil::trimmed(value);
    const QString textValue = frontmatterTextValue(trimmedValue);
    const QString lowered = trimmedValue.toLower();
    if (frontmatterBooleanKeys().contains(key))
        return FrontmatterValue(lowered == u"true");
    if (lowered == u"true")
        return FrontmatterValue(true);
    if (lowered == u"false")
        return FrontmatterValue(false);
    return FrontmatterValue(textValue);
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
    if (value.isDictionary())
        return QStringLiteral("{%1 items}").arg(value.dictionary().size());
    return QStringLiteral("[%1 items]").arg(value.list().size());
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
    // The same lines parseFrontmatter reads.
    const QStringList lines = layout.lines.mid(1, layout.closing - 1);
    std::optional<QStringList> result;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = textutil::trimmed(lines[i]);
        const qsizetype colon = line.indexOf(u':');
        if (colon < 0 || textutil::trimmed(QStringView(line).left(colon)) != key)
            continue;
        const QString value = textutil::trimmed(QStringView(line).mid(colon + 1));
        if (value.startsWith(u'[') && value.endsWith(u']')) {
            result = flowListItems(QStringView(value).mid(1, value.size() - 2));
        } else if (value.isEmpty()) {
            QStringList items;
            bool any = false;
            qsizetype next = i + 1;
            for (; next < lines.size(); ++next) {
                const QString item = textutil::trimmed(lines[next]);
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
            i = next - 1;
        } else {
            result = std::nullopt;
        }
    }
    return result;
}
