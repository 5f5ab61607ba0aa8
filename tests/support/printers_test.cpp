#include "support/test_support.h"

#include "library/skill_type.h"
#include "model/file_item.h"

#include <gtest/gtest.h>

// A failing comparison shows its values as a reader of the test spells them:
// texts as quoted text with what cannot be seen spelt out, lists of them as
// lists, and the cases of an enumeration by their names.
TEST(TestPrinters, ShowQtTextsAndEnumerationsAsTheTestSpellsThem) {
    struct Row {
        const char* what;
        std::string printed;
        std::string shown;
    };
    using ::testing::PrintToString;
    const Row rows[] = {
        {"a text", PrintToString(QString("c")), "\"c\""},
        {"a text beyond ASCII", PrintToString(QString::fromUtf16(u"caf\u00E9 \U0001F642")),
         "\"caf\xC3\xA9 \xF0\x9F\x99\x82\""},
        {"a text with a break, a quote and what cannot be seen",
         PrintToString(QString::fromUtf16(u"a\n\"b\\\u200D\u202E")),
         "\"a\\n\\\"b\\\\\\u200d\\u202e\""},
        {"the empty text", PrintToString(QString()), "\"\""},
        {"a list of texts", PrintToString(QStringList{"a", "b"}), "{ \"a\", \"b\" }"},
        {"the empty list", PrintToString(QStringList()), "{}"},
        {"bytes", PrintToString(QByteArray("ab\r\n\xEF\xBB\xBF\"")),
         "\"ab\\r\\n\\xEF\\xBB\\xBF\\\"\""},
        {"a case", PrintToString(SkillType::windsurfRule), "SkillType::windsurfRule"},
        {"a case of a class's enumeration", PrintToString(FileItem::FileType::markdown),
         "FileItem::FileType::markdown"},
        {"no case", PrintToString(SkillType(17)), "SkillType(17)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.printed, row.shown);
    }
}
