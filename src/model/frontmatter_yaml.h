#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <utility>

// The small part of YAML that frontmatter is written in: one key per line,
// values that go on over deeper lines, quoted values with their escapes, "|"
// and ">" blocks, and "- " items. Lines are the frontmatter's own lines,
// without their breaks; columns count leading spaces and tabs.

// How a list reader takes a value that is text rather than a list.
enum class FrontmatterListText {
    none,           // a text is no list
    commaSeparated, // "a, b" is the list a, b (where the file's own tool writes lists so)
};

namespace frontmatteryaml {

// Leading spaces and tabs.
int indentOf(QStringView line);
bool isBlank(QStringView line);
// A line whose first character after spaces and tabs is "#": YAML skips it
// wherever it stands, except inside a quoted or "|" / ">" value.
bool isComment(QStringView line);
bool isBlankOrComment(QStringView line);
// A blank or comment line, or one that closes a bracket ("]" or "}") opened
// above, often at the key's own column: such a line never starts a key.
bool opensNoGroup(QStringView line);
// "---" with nothing but spaces or tabs around it: a line that opens or closes
// a frontmatter block.
bool isMarkerLine(QStringView line);
bool hasLineBreak(QStringView text);
bool isSpaceOrTab(QChar c);
// Where a comment starts in a line of a plain value (its leading white space
// already gone): at a "#" that begins the line or follows white space; the
// line's length when none does.
qsizetype plainCommentStart(QStringView line);
QString spaces(int count);

// A group of lines moved left by its first line's indentation, as far as each
// line's own indentation goes.
QStringList relativeLines(const QStringList& lines);
// Lines placed under `indent`; empty lines stay empty.
void appendIndented(QStringList& out, const QStringList& lines, int indent);

// Cuts lines into groups: a group starts at a line for which opensNoGroup is
// false, indented no deeper than the first line of the group before it; deeper
// lines and the others belong to the open group. Such lines before the first
// group form a group of their own.
QList<QStringList> segments(const QStringList& lines);
// The same cut for the keys of a block: a key without a value also takes the
// "- " items written right under it at its own column, as YAML reads them.
QList<QStringList> keyGroups(const QStringList& lines);

// The key of a "key: value" line (before the first colon, trimmed) and the text
// after the colon; none for a line without a colon.
std::optional<std::pair<QString, QString>> splitKeyLine(const QString& line);
// A "- item" line: the column of the text after the dash and that text.
std::optional<std::pair<int, QString>> splitItemLine(const QString& line);
// Whether splitItemLine reads the line as an item.
bool isItemLine(QStringView line);

enum class Style { Plain, SingleQuoted, DoubleQuoted, Literal, Folded };

struct Scalar {
    QString text;
    Style style = Style::Plain;
    qsizetype consumed = 0;  // lines of `rest` the value took
    bool collection = false; // the lines below hold a list or a mapping, not a value
};

// Reads a value as YAML does: `head` is the text right of "key:" (or of "- "),
// `rest` the lines after it, `parent` the column of the key. Quoted values
// lose their quotes and escapes; blocks are joined, folded and chomped; a
// plain value may go on over deeper lines and ends at a comment (a "#" after
// white space). A value that is not valid YAML reads as written, without one
// pair of matching outer quotation marks.
Scalar readScalar(QStringView head, const QStringList& rest, int parent);

// One escape of a double-quoted value, `i` at the character after its
// backslash: appends the text it stands for and moves `i` past it. False for
// an escape YAML does not know.
bool appendEscape(QStringView text, qsizetype& i, QString& out);

// Where an item stands in the text of a value: `head`, then each line of
// `rest` after a "\n".
struct ItemSpan {
    qsizetype start = 0; // its first character, a quotation mark included
    qsizetype end = 0;   // after its last: a "[...]" item's text, a "- " item's last line
    bool operator==(const ItemSpan&) const = default;
};

struct ListRead {
    QStringList items;     // as YAML reads each, empty items included
    bool block = false;    // "- " items on lines of their own, else a "[...]" list
    QList<ItemSpan> spans; // one per item
    qsizetype open = -1;   // a "[...]" list: where its "[" stands
};

// Reads a list of texts as YAML does, with the arguments of readScalar: "- "
// items on the lines below the key, or a "[...]" list on the key's line or
// starting on a deeper line below it, over as many lines as it takes. Blank
// and comment lines between items are skipped. None when the value is no
// list of texts: a text, a mapping, a list that holds lists or mappings, or a
// "[" that never closes.
std::optional<ListRead> readList(QStringView head, const QStringList& rest, int parent);

// True when `text` may stand unquoted on one line and reads back as the same
// text, in YAML and in the frontmatter grammar (which reads true and false as
// truth values).
bool isPlainSafe(QStringView text);

// How a value is written: the text after "key: " and the lines under it.
struct Written {
    QString head;
    QStringList lines;
};

// Writes `value` under a key at column `parent` so that it reads back exactly:
// in `style` when that can hold the value, else plain when that reads back the
// same, else a "|" block for several lines, else in double quotation marks
// with escapes.
Written writeScalar(const QString& value, int parent, std::optional<Style> style = std::nullopt);

// The lines of a key that holds a list (its "key:" line and the lines under
// it) changed to hold `items`, in the list's own layout: the items that stay
// keep their text, items no longer there go with their separator (a "- "
// item with its line), new ones follow the last item that stays, in its
// quotation marks, on a line of their own where the items stand on lines of
// their own. Every other character, comments and blank lines among them,
// stays: the last item of a "[...]" list over lines goes with its own line
// alone. None when the lines hold no such list, `items` is empty, or the
// result would not read back as `items`.
//
// `commasKept`, when given, names the items whose comma stays when the item
// after them goes as the last one of a list over lines: those the saved file
// has. Any other such comma was put there so that the item could follow, and
// goes with it.
std::optional<QStringList> editList(const QStringList& lines, const QStringList& items,
                                    FrontmatterListText text = FrontmatterListText::none,
                                    const QStringList* commasKept = nullptr);
// The items of a "[...]" list that a comma follows.
QStringList itemsBeforeCommas(const QStringList& lines);

} // namespace frontmatteryaml

// The lines of one top-level frontmatter key, each ending in "\n", written so
// that YAML readers and parseFrontmatter read `value` back exactly: plain when
// that is safe, else quoted with escapes (a "|" block for several lines).
QString frontmatterEntry(const QString& key, const QString& value);
