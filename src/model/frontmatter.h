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

// A text cut at its frontmatter markers, exactly as parseFrontmatter cuts it.
// Only the lines up to the closing marker are split; the body is made when
// asked for, so reading a frontmatter costs no more than the block itself.
struct FrontmatterLayout {
    QStringList lines;          // the text's lines up to the closing marker; none without a block
    qsizetype opening = -1;     // index of the opening marker line; -1 without a block
    qsizetype closing = -1;     // index of the closing marker line
    qsizetype bodyLine = 0;     // index of the body's first line among the text's lines
    bool byteOrderMark = false; // the text starts with U+FEFF, which `lines` leave out

    // The lines between the two markers.
    QStringList blockLines() const;
    // The body parseFrontmatter returns: the whole text without a block, else
    // the lines after it joined with "\n", without leading line breaks.
    QString body() const;

private:
    friend FrontmatterLayout frontmatterLayout(const QString& content);
    QString m_content;
    qsizetype m_bodyStart = 0; // where the body starts in m_content
};
FrontmatterLayout frontmatterLayout(const QString& content);

struct FrontmatterParseResult {
    std::optional<Frontmatter> frontmatter; // none when there is no block or it holds no key
    FrontmatterLayout layout;
    QString body() const { return layout.body(); }
};

// Keys whose values are always read as truth values.
const QSet<QString>& frontmatterBooleanKeys();

// Reads the block between the first two "---" lines (after a byte-order mark,
// if any). Lines break as everywhere in the app (CR LF is one break); the body
// is the lines after the block joined with "\n", without leading line breaks.
// Values are read as YAML reads them (quotes and escapes undone, blocks joined,
// comments left out); lists and mappings under a key are not values: the key
// reads as the empty text, except "hooks", whose lines become a nested
// dictionary. frontmatterList reads lists.
FrontmatterParseResult parseFrontmatter(const QString& content);
Frontmatter parseFrontmatterLines(const QStringList& lines);
// One value standing on its line, as parseFrontmatterLines reads it.
FrontmatterValue parseFrontmatterValue(const QString& value, const QString& key);
// A value read for `key`: unquoted true and false (any case) are truth values,
// and the keys of frontmatterBooleanKeys() are true only for an unquoted true.
FrontmatterValue frontmatterValue(const frontmatteryaml::Scalar& scalar, const QString& key);

// The text under `key`; none when the key is missing or holds a truth value,
// a dictionary or a list.
std::optional<QString> frontmatterText(const Frontmatter& frontmatter, const QString& key);
std::optional<QString> frontmatterText(const std::optional<Frontmatter>& frontmatter,
                                       const QString& key);

bool frontmatterHasHooks(const std::optional<Frontmatter>& frontmatter);
QString describeFrontmatterValue(const FrontmatterValue& value);

// The items of a frontmatter list under `key`, in every layout YAML allows for
// a list of texts: "- " items on the lines below the key, "[a, 'b']" on the
// key's line or on the indented lines below it, with blank and comment lines
// between items. Items are read as values are (quotes and escapes undone,
// comments left out); empty items are left out. None when the text has no
// frontmatter block, or the key's last line holds no list of texts.
std::optional<QStringList> frontmatterList(const QString& content, const QString& key,
                                           FrontmatterListText text = FrontmatterListText::none);
