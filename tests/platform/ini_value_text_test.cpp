/*
 * Compares inifile::valueText with QSettings on the same bytes. For each case, the raw text
 * valueText returns for key "k" must equal the expected text. QSettings, reading a file that holds
 * those bytes, must report the key exactly when that text is present.
 */
#include "platform/ini_value_text.h"

#include "support/test_support.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The line is found where QSettings finds the key, and its text is taken as
// the file holds it.
TEST(IniValueText, FindsTheLineQSettingsReadsAndKeepsItsText) {
    struct Case {
        const char* name;
        QByteArray file;
        // The value as written in the file, escapes and quotes kept, or nullopt where no line
        // gives "k" a value in the General section.
        std::optional<QByteArray> text;
    };
    // The nullopt rows are the layouts where QSettings also misses "k": another or escaped section
    // name, a different letter case, a grouped key, a comment line and a line without "=".
    const Case cases[] = {
        {"in [General]", "[General]\nk=v\n", "v"},
        {"before any section", "k = v \n[Other]\nx=1\n", "v"},
        {"[general] in small letters", "[general]\nk=v\n", "v"},
        {"a line break of two bytes", "[General]\r\nk=v\r\n", "v"},
        {"after a byte-order mark", "\xef\xbb\xbfk=v\n", "v"},
        {"an escaped key", "[General]\n%6B=v\n", "v"},
        {"the last of two lines", "[General]\nk=1\nk=2\n", "2"},
        {"unquoted commas and quotes", "k=[{\"a\":1,\"b\":\"x, y\"}]\n",
         "[{\"a\":1,\"b\":\"x, y\"}]"},
        {"a comment after the value", "k=\"a;b\" ; note\n", "\"a;b\""},
        {"a line continued after a backslash", "k=a\\\n  b\nx=1\n", "a\\\n  b"},
        {"quotes across a line break", "k=\"one\ntwo\"\nx=1\n", "\"one\ntwo\""},
        {"escapes kept as written", "k=one\\ntwo\\x41\n", "one\\ntwo\\x41"},
        {"bytes that are not UTF-8", "k=caf\xe9\n", "caf\xe9"},
        {"an empty value", "k=\n", ""},
        {"another section", "[Other]\nk=v\n", std::nullopt},
        {"[%General], a section named General", "[%General]\nk=v\n", std::nullopt},
        {"a key in another letter case", "[General]\nK=v\n", std::nullopt},
        {"a key in a group", "[General]\nother\\k=v\n", std::nullopt},
        {"a comment line", "[General]\n;k=v\n", std::nullopt},
        {"a line without a value", "[General]\nk\n", std::nullopt},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(inifile::valueText(c.file, u"k"), c.text);
        const QString path =
            testsupport::writeFile(dir.filePath(QString::fromUtf8(c.name) + ".ini"), c.file);
        EXPECT_EQ(QSettings(path, QSettings::IniFormat).contains("k"), c.text.has_value());
    }
}
