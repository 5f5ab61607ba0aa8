#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <utility>

// The small part of YAML that frontmatter is written in: one key per line,
// values that go on over deeper lines, quoted values, "|" and ">" blocks and
// "- " items. Lines are the frontmatter's own lines, without their breaks;
// columns count leading spaces and tabs.
namespace frontmatteryaml {

// Leading spaces and tabs.
int indentOf(QStringView line);
bool isBlank(QStringView line);
// "---" with nothing but spaces or tabs around it: a line that opens or closes
// a frontmatter block.
bool isMarkerLine(QStringView line);
bool hasLineBreak(QStringView text);
QString spaces(int count);

// A group of lines moved left by its first line's indentation, as far as each
// line's own indentation goes.
QStringList relativeLines(const QStringList& lines);
// Lines placed under `indent`; empty lines stay empty.
void appendIndented(QStringList& out, const QStringList& lines, int indent);

// Cuts lines into groups: a group starts at a non-blank line indented no deeper
// than the first line of the group before it; deeper and blank lines belong to
// the open group. Blank lines before the first such line form a group of
// their own.
QList<QStringList> segments(const QStringList& lines);

// The key of a "key: value" line (before the first colon, trimmed) and the text
// after the colon; none for a line without a colon.
std::optional<std::pair<QString, QString>> splitKeyLine(const QString& line);
// A "- item" line: the column of the text after the dash and that text.
std::optional<std::pair<int, QString>> splitItemLine(const QString& line);

struct Scalar {
    QString text;
    bool isBool = false;    // read as a truth value (only for a key's own value)
    qsizetype consumed = 0; // lines of `rest` the value took
};

// Reads a value: `head` is the text right of "key:" (or of "- "), `rest` the
// lines after it, `parent` the column of the key. With a key, the value is
// read as the frontmatter grammar reads it (quotes removed, true and false
// as truth values); without one (list items, commands) as text.
Scalar readScalar(const QString& key, const QString& head, const QStringList& rest, int parent);

// How a value is written: the text after "key: " and the lines under it.
struct Written {
    QString head;
    QStringList lines;
};

// The plainest writing of `value` under a key at column `parent` that reads
// back as `value`.
Written writeScalar(const QString& key, const QString& value, int parent);

} // namespace frontmatteryaml
