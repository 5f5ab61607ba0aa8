// Files whose names come near the longest a folder allows (255 bytes of
// UTF-8, so 85 characters of three bytes each): every writer saves them in
// place, crash-safe as any other, and a name past the limit says why.
#include "platform/file_names.h"
#include "platform/file_replace.h"
#include "platform/file_tree.h"
#include "platform/file_writes.h"

#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace fileops;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

struct LongName {
    int bytes;
    const char* unit;
};

// Lengths on both sides of where QSaveFile's own temporary name (the name and
// seven more bytes) stops fitting, in ASCII and in characters of two, three and
// four bytes.
const LongName longNames[] = {
    {248, "a"},      {249, "a"},      {250, "a"},          {255, "a"},
    {249, "\u00e9"}, {255, "\u00e9"}, {248, "\u20ac"},     {249, "\u20ac"},
    {250, "\u20ac"}, {255, "\u20ac"}, {249, "\U0001F600"}, {255, "\U0001F600"},
};

class LongNamesTest : public ::testing::TestWithParam<LongName> {
protected:
    void TearDown() override { setReplaceSeam({}); }
    QString folder() const { return m_dir.path(); }
    QString name() const {
        return testsupport::nameOfBytes(GetParam().bytes, QString::fromUtf8(GetParam().unit));
    }
    QStringList entries() const {
        return QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                        QDir::NoDotAndDotDot);
    }
    QTemporaryDir m_dir;
};

} // namespace

TEST_P(LongNamesTest, EveryWriterSavesInPlaceAndLeavesNothingElse) {
    const QString file = folder() + u'/' + name();
    ASSERT_EQ(QFile::encodeName(name()).size(), GetParam().bytes);
    const QString link = folder() + "/link.md";
    const QByteArray text = "n\xC3\xA9w\n";
    struct Writer {
        const char* name;
        std::function<bool(QString*)> write;
        bool keepsPermissions;
    };
    const auto swapIn = [&](QString* e) {
        const QString building = temporarySibling(file);
        return writeFileAtomically(building, text, e) && replaceEntry(building, file, e);
    };
    const Writer writers[] = {
        {"save", [&](QString* e) { return writeFileAtomically(file, text, e); }, true},
        {"save through a link", [&](QString* e) { return writeFileAtomically(link, text, e); },
         true},
        {"create over it", [&](QString* e) { return replaceFileAtomically(file, text, e); }, true},
        {"swap a copy in", swapIn, false},
        {"set the old one aside",
         [&](QString* e) {
             setReplaceSeam({{}, false});
             return swapIn(e);
         },
         false},
    };
    const auto mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    for (const Writer& writer : writers) {
        SCOPED_TRACE(writer.name);
        for (const bool existing : {true, false}) {
            SCOPED_TRACE(existing ? "over the old file" : "a new file");
            setReplaceSeam({});
            QFile::remove(file);
            QFile::remove(link);
            if (existing) {
                writeFile(file, "old");
                ASSERT_TRUE(QFile::setPermissions(file, mode));
            }
            ASSERT_TRUE(QFile::link(file, link));
            QString error;
            ASSERT_TRUE(writer.write(&error)) << error.toStdString();
            EXPECT_EQ(readFile(file), text);
            EXPECT_TRUE(isSymLink(link));
            QStringList expected{name(), "link.md"};
            expected.sort();
            EXPECT_EQ(entries(), expected);
            // Owner, group and others, not the user's own view of them.
            if (existing && writer.keepsPermissions) {
                EXPECT_EQ(QFile::permissions(file) & QFile::Permissions(0x7077), mode);
            }
        }
    }
}

// Set aside on the way that renames the old entry (and swapped in one step),
// and stopped at each step: the next recovery gives the folder back one whole
// copy under the long name, old or new, with the other long-named entry the
// replace retires, and nothing of the replace's own.
TEST_P(LongNamesTest, AnInterruptedReplaceIsFinishedOrRolledBack) {
    const QString file = folder() + u'/' + name();
    QList<uint> characters = name().toUcs4();
    ++characters[0];
    const QString otherName =
        QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.data()), characters.size());
    const QString other = folder() + u'/' + otherName;
    ASSERT_EQ(QFile::encodeName(otherName).size(), GetParam().bytes);
    for (const bool canExchange : {true, false}) {
        for (int step = 0;; ++step) {
            SCOPED_TRACE(testing::Message()
                         << "exchange " << canExchange << ", stopped before step " << step);
            removePath(folder(), nullptr);
            QDir().mkpath(folder());
            writeFile(file, "old");
            writeFile(other, "old other");
            const QString building = temporarySibling(file);
            writeFile(building, "new");
            int taken = 0;
            setReplaceSeam({[&taken, step](QStringView) {
                                if (taken++ == step)
                                    throw std::runtime_error("stopped");
                            },
                            canExchange});
            bool stopped = false;
            QString error;
            try {
                EXPECT_TRUE(replaceEntry(building, file, &error, {other})) << error.toStdString();
            } catch (const std::runtime_error&) {
                stopped = true;
            }
            setReplaceSeam({});
            testsupport::OutputCapture output;
            finishInterruptedReplaces(folder());

            const QByteArray text = readFile(file);
            EXPECT_TRUE(text == "old" || text == "new") << text.toStdString();
            QStringList found = entries();
            found.removeAll(name());
            // The other entry goes only once the new copy is in.
            if (text == "old" || !found.isEmpty()) {
                EXPECT_EQ(found, QStringList{otherName});
                EXPECT_EQ(readFile(other), "old other");
            }
            if (!stopped) {
                EXPECT_EQ(text, "new");
                EXPECT_EQ(entries(), QStringList{name()});
                EXPECT_GT(step, 2);
                break;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, LongNamesTest, ::testing::ValuesIn(longNames),
                         [](const testing::TestParamInfo<LongName>& row) {
                             const int unitBytes = int(QByteArray(row.param.unit).size());
                             return std::to_string(row.param.bytes) + "Bytes" +
                                    (unitBytes == 1 ? std::string("Ascii")
                                                    : std::to_string(unitBytes) + "ByteCharacters");
                         });

// A name past the limit cannot be written by any means: the writer says so in
// the system's words, never "Unknown error", and leaves nothing behind.
TEST(LongNameLimitTest, ANameThatCannotExistSaysWhy) {
    QTemporaryDir dir;
    for (const QString& unit : {QStringLiteral("a"), QStringLiteral("\u20ac")}) {
        const QString file = dir.path() + u'/' + testsupport::nameOfBytes(256, unit);
        for (const auto& write : {std::function<bool(QString*)>([&](QString* e) {
                                      return writeFileAtomically(file, "x", e);
                                  }),
                                  std::function<bool(QString*)>([&](QString* e) {
                                      return replaceFileAtomically(file, "x", e);
                                  })}) {
            QString error;
            EXPECT_FALSE(write(&error));
            EXPECT_TRUE(error.contains("File name too long")) << error.toStdString();
            EXPECT_FALSE(error.contains("Unknown error")) << error.toStdString();
            EXPECT_TRUE(QDir(dir.path())
                            .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System |
                                     QDir::NoDotAndDotDot));
        }
    }
}
