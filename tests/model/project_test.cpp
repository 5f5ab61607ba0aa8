/*
 * Tests how a Project is written to and read from JSON, and how it restores folder access from a
 * saved bookmark. sampleProject builds one record with every field set, and the JSON tests check
 * it in four ways: which keys toJson writes, an encodeList and decodeList round trip, bad elements
 * that are dropped one by one with a reason, and input that fails as a whole. ProjectBookmarkTest
 * creates real folders in a temporary directory and gets their bookmarks from
 * folderaccess::makeBookmark. It then checks restoreFolderAccess and restoreFolderAccessOutcome
 * against OutputCapture, which collects any lines printed while the fixture lives.
 */
#include "model/project.h"

#include "platform/folder_access.h"
#include "support/test_support.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

using testsupport::OutputCapture;

namespace {

// Every field is set to a value that tests an edge: an empty name, a folder path with a space, a
// time with half a second, bookmark bytes that include a zero byte, and hasFolderAccess set to
// true so that its loss on writing shows.
Project sampleProject() {
    Project project;
    project.id = QUuid::fromString(QStringLiteral("{0a1b2c3d-4e5f-6a7b-8c9d-aebfc0d1e2f3}"));
    project.url = QUrl::fromLocalFile(QStringLiteral("/work/my app"));
    project.name = QStringLiteral("");
    project.isExpanded = false;
    project.dateAdded = QDateTime(QDate(2001, 1, 1), QTime(0, 1, 0, 500), QTimeZone::utc());
    // The explicit length of 7 is required because the literal starts with a zero byte, and
    // without it the array would end there and be empty.
    project.bookmarkData = QByteArray("\x00\x01\xFF"
                                      "book",
                                      7);
    project.hasFolderAccess = true;
    return project;
}

} // namespace

TEST(ProjectJson, WritesIdNameUrlBookmarkAndDateKeys) {
    const QJsonObject object = sampleProject().toJson();
    // The id is written as uppercase text without braces.
    EXPECT_EQ(object.value("id").toString(), "0A1B2C3D-4E5F-6A7B-8C9D-AEBFC0D1E2F3");
    EXPECT_EQ(object.value("urlPath").toString(), "/work/my app");
    EXPECT_EQ(object.value("name").toString(), "");
    EXPECT_EQ(object.value("isExpanded"), QJsonValue(false));
    // 60.5 is the sample's one minute and 500 milliseconds past midnight of its date. So dateAdded
    // is written as seconds counted from that midnight in UTC, with the fraction kept.
    EXPECT_DOUBLE_EQ(object.value("dateAdded").toDouble(), 60.5);
    EXPECT_EQ(object.value("bookmarkData").toString(), QString::fromLatin1(QByteArray("\x00\x01\xFF"
                                                                                      "book",
                                                                                      7)
                                                                               .toBase64()));
    // The six keys are id, urlPath, name, isExpanded, dateAdded and bookmarkData, and
    // hasFolderAccess is not among them.
    EXPECT_EQ(object.size(), 6) << "the access flag is never written";

    Project bare = sampleProject();
    // With no bookmark the key is left out entirely rather than written as null.
    bare.bookmarkData.reset();
    // The trailing slash is dropped from urlPath, and displayName takes the last part of the path,
    // "app".
    bare.url = QUrl::fromLocalFile(QStringLiteral("/work/app/"));
    const QJsonObject bareObject = bare.toJson();
    EXPECT_FALSE(bareObject.contains("bookmarkData"));
    EXPECT_EQ(bareObject.value("urlPath").toString(), "/work/app");
    EXPECT_EQ(bare.displayName(), "app");

    // encodeList writes one JSON array on a single line, one object per project.
    const QByteArray list = Project::encodeList({sampleProject(), bare});
    EXPECT_FALSE(list.contains('\n')) << "compact output";
    EXPECT_TRUE(list.startsWith("[{"));
}

// A round trip through encodeList and decodeList gives back every field except hasFolderAccess,
// which always comes back false.
TEST(ProjectJson, RoundTripDropsOnlyTheAccessFlag) {
    const Project original = sampleProject();
    const auto decoded = Project::decodeList(Project::encodeList({original}));
    ASSERT_TRUE(decoded.has_value());
    ASSERT_EQ(decoded->size(), 1);
    const Project& back = decoded->first();
    EXPECT_FALSE(back.hasFolderAccess);
    // operator== compares hasFolderAccess as well, so the flag alone makes the records differ.
    EXPECT_NE(back, original) << "records differing only in the access flag are not equal";
    Project expected = original;
    expected.hasFolderAccess = false;
    EXPECT_EQ(back, expected);
    // The 500 milliseconds survive the round trip, so the fraction in dateAdded is read back and
    // not cut to whole seconds.
    EXPECT_EQ(back.dateAdded.toMSecsSinceEpoch(), original.dateAdded.toMSecsSinceEpoch());
}

// One bad element costs only itself: it is left out, named by its place and
// its folder, with what was wrong with it.
TEST(ProjectJson, EachBadElementIsLeftOutAndNamed) {
    const QJsonObject good = sampleProject().toJson();
    const auto with = [&good](const QString& key, const QJsonValue& value) {
        return testsupport::withKey(good, key, value);
    };
    struct Case {
        QJsonValue element;
        QString line;
    };
    // The prefix counts elements from 1 and names the folder from urlPath. When urlPath is missing
    // or unusable, the cases below expect the prefix without the folder.
    const QString named = QStringLiteral("saved project 2 (/work/my app): ");
    const Case cases[] = {
        {with("id", QJsonValue::Undefined), named + "it has no “id”"},
        {with("id", "not-a-uuid"), named + "its “id” is not a UUID"},
        {with("id", 7), named + "its “id” is not text"},
        {with("urlPath", QJsonValue::Undefined), "saved project 2: it has no “urlPath”"},
        {with("urlPath", QJsonValue::Null), "saved project 2: its “urlPath” is not text"},
        {with("urlPath", ""), "saved project 2: its “urlPath” is empty"},
        {with("name", QJsonValue::Undefined), named + "it has no “name”"},
        {with("name", false), named + "its “name” is not text"},
        {with("isExpanded", "true"), named + "its “isExpanded” is not true or false"},
        {with("isExpanded", QJsonValue::Undefined), named + "it has no “isExpanded”"},
        {with("dateAdded", "2024-01-01"), named + "its “dateAdded” is not a number"},
        {with("dateAdded", QJsonValue::Undefined), named + "it has no “dateAdded”"},
        {with("dateAdded", 1e300), named + "its “dateAdded” is out of range"},
        {with("bookmarkData", 12), named + "its “bookmarkData” is not text"},
        {with("bookmarkData", "@@not base64@@"), named + "its “bookmarkData” is not Base64"},
        {QJsonValue(1), "saved project 2: it is not an object"},
        {QJsonValue("text"), "saved project 2: it is not an object"},
    };
    // This record gets a fresh id so the check after the loop can tell that decoding went on past
    // the bad element to the third one.
    Project other = sampleProject();
    other.id = QUuid::createUuid();
    for (const Case& c : cases) {
        // Each bad element sits between two good ones. The good ones must both decode and the bad
        // one must add exactly one line to leftOut.
        const QByteArray bytes =
            QJsonDocument(QJsonArray{good, c.element, other.toJson()}).toJson();
        SCOPED_TRACE(bytes.toStdString());
        QStringList leftOut;
        const auto decoded = Project::decodeList(bytes, &leftOut);
        ASSERT_TRUE(decoded.has_value());
        ASSERT_EQ(decoded->size(), 2);
        EXPECT_EQ(decoded->at(0).id, sampleProject().id);
        EXPECT_EQ(decoded->at(1).id, other.id);
        EXPECT_EQ(leftOut, QStringList{c.line});
    }

    // A missing bookmarkData is not an error: it decodes to an empty optional and the element is
    // kept.
    const auto noBookmark = Project::decodeList(
        QJsonDocument(QJsonArray{with("bookmarkData", QJsonValue::Undefined)}).toJson());
    ASSERT_TRUE(noBookmark.has_value());
    ASSERT_EQ(noBookmark->size(), 1);
    EXPECT_FALSE(noBookmark->first().bookmarkData.has_value());
    // An empty array decodes to an empty list, not to a failure.
    EXPECT_EQ(Project::decodeList("[]"), QList<Project>());
}

// Bytes that are not a JSON array hold no element to read: nothing, and why.
TEST(ProjectJson, BytesThatAreNotAListGiveNothing) {
    // Reasons are checked only as a prefix, so for "7" just the opening "it is not " is required.
    const std::pair<QByteArray, QString> cases[] = {
        {QByteArray(), "it is not valid JSON"},
        {QByteArray("[{\"id\":"), "it is not valid JSON"},
        {QByteArray("\xFF\xFE"), "it is not valid JSON"},
        {QByteArray("{}"), "it is not a list"},
        {QByteArray("7"), "it is not "},
    };
    for (const auto& [bytes, why] : cases) {
        SCOPED_TRACE(bytes.toStdString());
        QString reason;
        // leftOut may be nullptr when only the reason for a whole-input failure is wanted.
        EXPECT_FALSE(Project::decodeList(bytes, nullptr, &reason).has_value());
        EXPECT_TRUE(reason.startsWith(why)) << reason.toStdString();
    }
}

class ProjectBookmarkTest : public ::testing::Test {
protected:
    // Creates a real folder under the temporary directory and a bookmark for it, so restoring
    // access works against the file system.
    Project projectAt(const QString& name) {
        const QString path = m_dir.filePath(name);
        QDir().mkpath(path);
        Project project;
        project.id = QUuid::createUuid();
        project.url = QUrl::fromLocalFile(path);
        project.bookmarkData = folderaccess::makeBookmark(path, nullptr);
        return project;
    }
    // The temporary directory and everything made in it is removed when the fixture ends. m_output
    // gathers what the code under test prints during each test.
    QTemporaryDir m_dir;
    OutputCapture m_output;
};

// Without a bookmark there is nothing to resolve. The call still reports success, leaves every
// field including hasFolderAccess unchanged, gives the noBookmark outcome and prints nothing.
TEST_F(ProjectBookmarkTest, WithoutBookmarkNothingStartsOrChanges) {
    Project project = projectAt("app");
    project.bookmarkData.reset();
    const Project before = project;
    EXPECT_TRUE(project.restoreFolderAccess());
    EXPECT_EQ(project, before);
    EXPECT_EQ(project.restoreFolderAccessOutcome(), Project::AccessOutcome::noBookmark);
    EXPECT_TRUE(m_output.lines().isEmpty());
}

// stopAccess is the counterpart of a successful restore and clears hasFolderAccess again.
TEST_F(ProjectBookmarkTest, ResolvingGrantsAccessAndStoppingClearsIt) {
    Project project = projectAt("app");
    EXPECT_TRUE(project.restoreFolderAccess());
    EXPECT_TRUE(project.hasFolderAccess);
    project.stopAccess();
    EXPECT_FALSE(project.hasFolderAccess);
    EXPECT_TRUE(m_output.lines().isEmpty());
}

// Renaming moves the bookmarked folder away and a new one takes its path. Restoring must then
// store a new bookmark, and that new bookmark must resolve as not stale.
TEST_F(ProjectBookmarkTest, StaleBookmarkIsRenewedBeforeAccess) {
    Project project = projectAt("app");
    const QByteArray old = *project.bookmarkData;
    ASSERT_TRUE(QDir(m_dir.path()).rename("app", "app-old"));
    QDir().mkpath(m_dir.filePath("app"));
    EXPECT_TRUE(project.restoreFolderAccess());
    ASSERT_TRUE(project.bookmarkData.has_value());
    EXPECT_NE(*project.bookmarkData, old);
    const auto again = folderaccess::resolve(*project.bookmarkData, nullptr);
    ASSERT_TRUE(again.has_value());
    EXPECT_FALSE(again->isStale);
}

// Deleting the folder makes the bookmark unresolvable. The failed outcome leaves access off and
// prints one line that names the folder by its display name followed by the reason.
TEST_F(ProjectBookmarkTest, UnresolvableBookmarkPrintsWhichFolderFailedAndWhy) {
    Project project = projectAt("app");
    ASSERT_TRUE(QDir(m_dir.filePath("app")).removeRecursively());
    EXPECT_EQ(project.restoreFolderAccessOutcome(), Project::AccessOutcome::failed);
    EXPECT_FALSE(project.hasFolderAccess);
    ASSERT_EQ(m_output.lines().size(), 1);
    EXPECT_TRUE(m_output.lines().first().startsWith("Error resolving bookmark for app: "))
        << m_output.lines().first().toStdString();
}
