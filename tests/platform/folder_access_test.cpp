/*
 * Checks the folder-bookmark helpers. makeBookmark turns a folder path into bytes, and resolve
 * turns those bytes back into a path with an isStale flag. startAccess says whether a path can be
 * used as a readable folder. Each test works in the fixture's own temporary directory and makes
 * folders through folder(). The tests cover a round trip, a folder swapped out under the same
 * path, a deleted folder, damaged bookmark bytes, and folders or files that cannot be read.
 */
#include "platform/folder_access.h"

#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace folderaccess;

namespace {

class FolderAccessTest : public ::testing::Test {
protected:
    // Creates the folder and any missing parents, then returns its path. The mkpath result is not
    // checked, so a failure shows up only in later assertions.
    QString folder(const QString& name) {
        const QString path = m_dir.filePath(name);
        QDir().mkpath(path);
        return path;
    }
    // Each test gets a new temporary directory, removed with the fixture, so bookmarks never see
    // another test's folders.
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(FolderAccessTest, RoundTripKeepsPathAndIsFresh) {
    // The space and the non-ASCII letter check that the path comes back from the bookmark bytes
    // unchanged.
    const QString path = folder(QStringLiteral("my project é"));
    QString error;
    const auto bookmark = makeBookmark(path, &error);
    ASSERT_TRUE(bookmark.has_value()) << error.toStdString();
    const auto resolved = resolve(*bookmark, &error);
    ASSERT_TRUE(resolved.has_value()) << error.toStdString();
    EXPECT_EQ(resolved->path, path);
    EXPECT_FALSE(resolved->isStale);
    EXPECT_TRUE(startAccess(resolved->path));
}

TEST_F(FolderAccessTest, FolderReplacedAtTheSamePathIsStale) {
    const QString path = folder(QStringLiteral("app"));
    const auto bookmark = makeBookmark(path, nullptr);
    ASSERT_TRUE(bookmark.has_value());
    // Keep the old folder alive so the new one cannot reuse its inode.
    ASSERT_TRUE(QDir().rename(path, m_dir.filePath(QStringLiteral("old"))));
    folder(QStringLiteral("app"));
    const auto resolved = resolve(*bookmark, nullptr);
    ASSERT_TRUE(resolved.has_value());
    EXPECT_EQ(resolved->path, path);
    // The path is unchanged but the folder behind it is a different one, so resolve succeeds and
    // flags the bookmark stale.
    EXPECT_TRUE(resolved->isStale);
}

TEST_F(FolderAccessTest, MissingFolderAndDamagedBytesFailWithAReason) {
    const QString path = folder(QStringLiteral("gone"));
    const auto bookmark = makeBookmark(path, nullptr);
    ASSERT_TRUE(QDir(path).removeRecursively());

    // The first input is a bookmark whose folder has since been deleted. The others are empty
    // bytes, non-JSON, a JSON array instead of an object, a relative path and a non-string path.
    // Each one must fail and leave a non-empty reason.
    const QByteArray inputs[] = {*bookmark,
                                 QByteArray(),
                                 QByteArray("not json"),
                                 QByteArray("[1,2]"),
                                 QByteArray("{\"path\":\"relative/x\"}"),
                                 QByteArray("{\"path\":42}")};
    for (const QByteArray& input : inputs) {
        QString error;
        EXPECT_FALSE(resolve(input, &error).has_value()) << input.toStdString();
        EXPECT_FALSE(error.isEmpty()) << input.toStdString();
    }
    QString error;
    EXPECT_FALSE(makeBookmark(path, &error).has_value());
    // Making a bookmark of the deleted folder fails, and the reason names it.
    EXPECT_TRUE(error.contains(QStringLiteral("gone")));
}

TEST_F(FolderAccessTest, AccessNeedsAReadableFolder) {
    const QString file = m_dir.filePath(QStringLiteral("file.txt"));
    QFile(file).open(QIODevice::WriteOnly);
    EXPECT_FALSE(startAccess(file));
    EXPECT_FALSE(startAccess(m_dir.filePath(QStringLiteral("missing"))));

    const QString locked = folder(QStringLiteral("locked"));
    // Permissions bind only an unprivileged user. A folder with just the owner write bit set (no
    // read, no execute) is refused, and it is accepted again once read and execute are back.
    testsupport::asUnprivilegedUser({m_dir.path()}, [&] {
        ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::WriteOwner));
        EXPECT_FALSE(startAccess(locked));
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
        EXPECT_TRUE(startAccess(locked));
    });
}
