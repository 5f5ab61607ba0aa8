#pragma once

#include "model/frontmatter_yaml.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <variant>

// A value of the frontmatter dictionary: text, a truth value, a nested
// dictionary or a list. The parser makes only text, truth values and (under
// "hooks") a dictionary; readers also accept lists.
class FrontmatterValue {
public:
    using Dictionary = QMap<QString, FrontmatterValue>;
    using List = QList<FrontmatterValue>;

    FrontmatterValue();
    FrontmatterValue(QString text);
    FrontmatterValue(const char16_t* text)
        : FrontmatterValue(QString::fromUtf16(text)) {}
    FrontmatterValue(bool value);
    FrontmatterValue(Dictionary dictionary);
    FrontmatterValue(List list);

    bool isText() const;
    bool isBool() const;
    bool isDictionary() const;
    bool isList() const;

    // Each accessor gives an empty value when the value is of another kind.
    QString text() const;
    bool boolValue() const;
    const Dictionary& dictionary() const;
    const List& list() const;

    bool operator==(const FrontmatterValue& other) const;

private:
    std::variant<QString, bool, std::shared_ptr<const Dictionary>, std::shared_ptr<const List>>
        m_value;
};

using Frontmatter = FrontmatterValue::Dictionary;

struct FrontmatterParseResult {
    std::optional<Frontmatter> frontmatter; // none when there is no block or it holds no key
    QString body;
};

// A text cut at its frontmatter markers, exactly as parseFrontmatter cuts it:
// for readers that need the block's own lines.
struct FrontmatterLayout {
    QStringList lines;          // the whole text split into lines
    qsizetype opening = -1;     // index of the opening marker line; -1 without a block
    qsizetype closing = -1;     // index of the closing marker line
    QString body;               // the body parseFrontmatter returns
    bool byteOrderMark = false; // the text starts with U+FEFF, which `lines` leave out
};
FrontmatterLayout frontmatterLayout(const QString& content);

// Keys whose values are always read as truth values.
const QSet<QString>& frontmatterBooleanKeys();

// Reads the block between the first two "---" lines (after a byte-order mark,
// if any). Lines break as everywhere in the app (CR LF is one break); the body
// is the lines after the block joined with "\n", without leading line breaks.
// Values are read as YAML reads them (quotes and escapes undone, blocks joined);
// lists and mappings under a key are not values: the key reads as the empty
// text, except "hooks", whose lines become a nested dictionary.
FrontmatterParseResult parseFrontmatter(const QString& content);
Frontmatter parseFrontmatterLines(const QStringList& lines);
// One value standing on its line, as parseFrontmatterLines reads it.
FrontmatterValue parseFrontmatterValue(const QString& value, const QString& key);
// A value read for `key`: unquoted true and false (any case) are truth values,
// and the keys of frontmatterBooleanKeys() are true only for an unquoted true.
FrontmatterValue frontmatterValue(const frontmatteryaml::Scalar& scalar, const QString& key);
// The text of a value standing on its line: trimmed, quotes and escapes undone.
QString frontmatterTextValue(const QString& value);

bool frontmatterHasHooks(const std::optional<Frontmatter>& frontmatter);
QString describeFrontmatterValue(const FrontmatterValue& value);

// The items of a frontmatter list under `key`: a block list (`key:` alone on its
// line, then lines "- item") or a flow list (`key: [a, "b"]`). Each item is
// trimmed and loses one pair of matching outer quotation marks; empty items are
// left out. None when the text has no frontmatter block or the key's last line
// is not a list. parseFrontmatter never reads lists; this reads nothing else.
std::optional<QStringList> frontmatterList(const QString& content, const QString& key);
