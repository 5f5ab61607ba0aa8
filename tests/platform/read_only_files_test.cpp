// A file the user made read-only is never written over, whatever its name's
// length: a save refuses it in QSaveFile's words, and so does every writer
// that puts a new file in its place by a rename (a short-named sibling for a
// name too long for QSaveFile's own, a replace that swaps a copy in or sets
// the old one aside). The cases run as a user whom permissions bind.
#include "platform/file_replace.h"
#include "platform/file_tree.h"
#include "platform/file_writes.h"
#include "platform/text.h"

#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace fileops;

TEST(ReadOnlyFilesTest, EveryWriterRefusesAFileTheUserCannotWrite) {
    QTemporaryDir dir;
    testsupport::asUnprivilegedUser({dir.path()}, [&] {
        const QString folder = dir.path() + "/files";
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString other = folder + "/other.md";
        // From names QSaveFile writes itself to names it cannot.
        const struct {
            int bytes;
            const char* unit;
        } names[] = {{20, "a"},  {200, "a"}, {248, "a"},      {249, "a"},
                     {252, "a"}, {255, "a"}, {252, "\u20ac"}, {255, "\U0001F600"}};
        struct Writer {
            const char* name;
            std::function<bool(const QString& file, QString*)> write;
            const char* message; // with %1 the name shown, %2 the path refused
        };
        const auto swapIn = [](const QString& file, QString* error, const QStringList& retired,
                               bool canExchange) {
            const QString building = temporarySibling(file);
            setReplaceSeam({{}, canExchange});
            const bool done = writeFileAtomically(building, "new", error) &&
                              replaceEntry(building, file, error, retired);
            setReplaceSeam({});
            removePath(building, nullptr);
            return done;
        };
        const char* saved = "The file “%1” couldn’t be saved: Existing file %2 is not writable";
        const char* replaced = "Could not replace “%1”: Existing file %2 is not writable";
        const Writer writers[] = {
            {"save", [](const QString& f, QString* e) { return writeFileAtomically(f, "new", e); },
             saved},
            {"create over it",
             [](const QString& f, QString* e) { return replaceFileAtomically(f, "new", e); },
             saved},
            {"swap a copy in", [&](const QString& f, QString* e) { return swapIn(f, e, {}, true); },
             replaced},
            {"set the old one aside",
             [&](const QString& f, QString* e) { return swapIn(f, e, {}, false); }, replaced},
        };
        for (const auto& row : names) {
            const QString name = testsupport::nameOfBytes(row.bytes, QString::fromUtf8(row.unit));
            const QString file = folder + u'/' + name;
            for (const Writer& writer : writers) {
                SCOPED_TRACE(testing::Message() << writer.name << ", " << row.bytes << " bytes");
                removePath(folder, nullptr);
                testsupport::writeFile(file, "old");
                ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup));
                const auto before = testsupport::snapshotTree(folder);
                QString error;
                EXPECT_FALSE(writer.write(file, &error));
                EXPECT_EQ(error.toStdString(), QString::fromUtf8(writer.message)
                                                   .arg(textutil::shownName(name), file)
                                                   .toStdString());
                EXPECT_EQ(testsupport::snapshotTree(folder), before);
            }
            // Through a link to it, the save names the link, as QSaveFile does.
            SCOPED_TRACE(testing::Message() << "through a link, " << row.bytes << " bytes");
            removePath(folder, nullptr);
            testsupport::writeFile(file, "old");
            ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner));
            ASSERT_TRUE(QFile::link(file, folder + "/link.md"));
            QString error;
            EXPECT_FALSE(writeFileAtomically(folder + "/link.md", "new", &error));
            EXPECT_EQ(error.toStdString(),
                      QString::fromUtf8(saved).arg("link.md", folder + "/link.md").toStdString());
            EXPECT_EQ(testsupport::readFile(file), "old");
            // A read-only file the replace would retire stops it too, before
            // anything moves.
            removePath(folder + "/link.md", nullptr);
            testsupport::writeFile(other, "other");
            ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
            ASSERT_TRUE(QFile::setPermissions(other, QFile::ReadOwner));
            const auto before = testsupport::snapshotTree(folder);
            EXPECT_FALSE(swapIn(file, &error, {other}, true));
            EXPECT_EQ(
                error.toStdString(),
                QString::fromUtf8(replaced).arg(textutil::shownName(name), other).toStdString());
            EXPECT_EQ(testsupport::snapshotTree(folder), before);
        }
        // What the user may write is written, as before.
        const QString writable = folder + u'/' + testsupport::nameOfBytes(252, "a");
        for (const Writer& writer : writers) {
            SCOPED_TRACE(writer.name);
            removePath(folder, nullptr);
            testsupport::writeFile(writable, "old");
            QString error;
            EXPECT_TRUE(writer.write(writable, &error)) << error.toStdString();
            EXPECT_EQ(testsupport::readFile(writable), "new");
        }
    });
}
