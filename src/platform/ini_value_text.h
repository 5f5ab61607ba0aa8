#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringView>

#include <optional>
#include <utility>

// The settings file as text. QSettings hands back a value only as it reads it:
// an unquoted list with commas comes back as a string list without its quotes,
// escapes are undone, bytes that are not UTF-8 are replaced. What a person or
// another tool wrote is found here as it stands in the file.
namespace inifile {

// The text after "=" of the line that gives the top-level `key` its value,
// trimmed of the spaces around it, as QSettings' INI reader finds that line:
// in the [General] section (any letter case) or before any section, the key
// spelled as QSettings spells it (%XX escapes, letter case kept), and the last
// such line when there are several. A value runs to the end of its line or an
// unquoted ";", past line breaks inside quotes or after a backslash. None when
// no line gives the key a value.
std::optional<QByteArray> valueText(QByteArrayView file, QStringView key);

// valueText for every key, from one pass over the file, which must outlive
// the index: for a large file read once and looked up many times.
class Index {
public:
    explicit Index(QByteArrayView file);
    std::optional<QByteArray> valueText(QStringView key) const;
    // The number of lines that give a key a value, in any section, as
    // QSettings' INI reader finds them.
    qsizetype keyLineCount() const { return m_keyLines; }

private:
    QByteArrayView m_file;
    QHash<QString, std::pair<qsizetype, qsizetype>> m_values; // where each value's text is
    qsizetype m_keyLines = 0;
};

} // namespace inifile
