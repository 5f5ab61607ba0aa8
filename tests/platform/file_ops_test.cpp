#include "platform/file_ops.h"

#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace fileops;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

class FileOpsTest : public ::testing::Test {
protected:
    QString path(const QString& relative) const { return m_dir.filePath(relative); }
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(FileOpsTest, ReadsStrictUtf8AndKeepsAByteOrderMark) {
    writeFile(path("bom.md"), "\xEF\xBB\xBFhi\r\n");
    QString error;
    EXPECT_EQ(readTextFile(path("bom.md"), &error), QChar(0xFEFF) + QString("hi\r\n"));
    writeFile(path("empty.md"), "");
    EXPECT_EQ(readTextFile(path("empty.md"), &error), QString());
}

TEST_F(FileOpsTest, UnreadableFilesFailWithAReason) {
    writeFile(path("latin1.md"), "caf\xE9");
    writeFile(path("big.md"), QByteArray(101, 'x'));
    QDir().mkpath(path("folder.md"));
    struct Case {
        QString file;
        QString reason;
    };
    const Case cases[] = {
        {"missing.md", "no such file"},
        {"folder.md", "is a folder"},
        {"latin1.md", "UTF-8"},
        {"big.md", "too large"},
    };
    for (const Case& c : cases) {
        QString error;
        EXPECT_FALSE(readTextFile(path(c.file), &error, 100).has_value()) << c.file.toStdString();
        EXPECT_TRUE(error.contains(c.reason)) << error.toStdString();
    }
}

TEST_F(FileOpsTest, AtomicWriteReplacesTheTargetAndKeepsALink) {
    writeFile(path("real.md"), "old");
    ASSERT_TRUE(QFile::link(path("real.md"), path("link.md")));
    QString error;
    ASSERT_TRUE(writeTextAtomically(path("link.md"), QString::fromUtf16(u"n\u00e9w"), &error))
        << error.toStdString();
    EXPECT_TRUE(QFileInfo(path("link.md")).isSymLink());
    EXPECT_EQ(readFile(path("real.md")), "n\xC3\xA9w");

    EXPECT_FALSE(writeTextAtomically(path("no/such/folder/x.md"), "x", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path("no")));
}

TEST_F(FileOpsTest, PathContainmentComparesWholeComponents) {
    struct Case {
        QString path;
        QString folder;
        bool inside;
    };
    const Case cases[] = {
        {"/x/app", "/x/app", true},       {"/x/app/", "/x/app", true},
        {"/x/app/a/b", "/x/app", true},   {"/x/app2", "/x/app", false},
        {"/x/app2/f", "/x/app", false},   {"/x/ap", "/x/app", false},
        {"/x/app/f", "/x/app/", true},    {"/anything", "/", true},
        {"/x/app/../b", "/x/app", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isSameOrInside(c.path, c.folder), c.inside)
            << c.path.toStdString() << " in " << c.folder.toStdString();
}

TEST_F(FileOpsTest, OnlySingleSafeComponentsMakeChildPaths) {
    for (const QString& bad : {QString(), QString("."), QString(".."), QString("a/b"),
                               QString("..\\x"), QString(QChar(0)) + "x"})
        EXPECT_FALSE(childPath("/base", bad).has_value()) << bad.toStdString();
    EXPECT_EQ(childPath("/base", "...x"), "/base/...x");
    EXPECT_EQ(childPath("/base/", "a b"), "/base/a b");
}

TEST_F(FileOpsTest, RemovingALinkNeverTouchesItsTarget) {
    writeFile(path("target/keep.md"), "keep");
    QDir().mkpath(path("tree"));
    ASSERT_TRUE(QFile::link(path("target"), path("tree/link")));
    QString error;
    ASSERT_TRUE(removePath(path("tree"), &error)) << error.toStdString();
    EXPECT_FALSE(existsNoFollow(path("tree")));
    EXPECT_EQ(readFile(path("target/keep.md")), "keep");
}

TEST_F(FileOpsTest, CopyKeepsLinksAsLinksAndNeverOverwrites) {
    writeFile(path("outside.md"), "secret");
    writeFile(path("src/a.md"), "a");
    ASSERT_TRUE(QFile::link(path("outside.md"), path("src/link.md")));
    QString error;
    ASSERT_TRUE(copyPath(path("src"), path("dst"), &error)) << error.toStdString();
    EXPECT_EQ(readFile(path("dst/a.md")), "a");
    EXPECT_TRUE(isSymLink(path("dst/link.md")));
    EXPECT_FALSE(copyPath(path("src"), path("dst"), &error));
    EXPECT_FALSE(movePath(path("src"), path("dst"), &error));
}

TEST_F(FileOpsTest, ReadThenWriteIsByteIdentical) {
    const QByteArray samples[] = {"\xEF\xBB\xBF# T\r\n", "a\rb\nc\r\n", "\xEF\xBB\xBF",
                                  "x\xE2\x80\xA8y"};
    for (const QByteArray& bytes : samples) {
        writeFile(path("f.md"), bytes);
        const auto text = readTextFile(path("f.md"), nullptr);
        ASSERT_TRUE(text.has_value());
        ASSERT_TRUE(writeTextAtomically(path("f.md"), *text, nullptr));
        EXPECT_EQ(readFile(path("f.md")), bytes) << bytes.toHex().toStdString();
    }
    writeFile(path("cut.md"), "abc\xE2\x82");
    EXPECT_FALSE(readTextFile(path("cut.md"), nullptr).has_value());
}
