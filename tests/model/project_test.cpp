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

Project sampleProject() {
    Project project;
    project.id = QUuid::fromString(QStringLiteral("{0a1b2c3d-4e5f-6a7b-8c9d-aebfc0d1e2f3}"));
    project.url = QUrl::fromLocalFile(QStringLiteral("/work/my app"));
    project.name = QStringLiteral("");
    project.isExpanded = false;
    project.dateAdded = QDateTime(QDate(2001, 1, 1), QTime(0, 1, 0, 500), QTimeZone::utc());
    project.bookmarkData = QByteArray("\x00\x01\xFF"
                                      "book",
                                      7);
    project.hasFolderAccess = true;
    return project;
}

} // namespace

TEST(ProjectJson, WritesIdNameUrlBookmarkAndDateKeys) {
    const QJsonObject object = sampleProject().toJson();
    EXPECT_EQ(object.value("id").toString(), "0A1B2C3D-4E5F-6A7B-8C9D-AEBFC0D1E2F3");
    EXPECT_EQ(object.value("urlPath").toString(), "/work/my app");
    EXPECT_EQ(object.value("name").toString(), "");
    EXPECT_EQ(object.value("isExpanded"), QJsonValue(false));
    EXPECT_DOUBLE_EQ(object.value("dateAdded").toDouble(), 60.5);
    EXPECT_EQ(object.value("bookmarkData").toString(), QString::fromLatin1(QByteArray("\x00\x01\xFF"
                                                                                      "book",
                                                                                      7)
                                                                               .toBase64()));
    EXPECT_EQ(object.size(), 6) << "the access flag is never written";

    Project bare = sampleProject();
    bare.bookmarkData.reset();
    bare.url = QUrl::fromLocalFile(QStringLiteral("/work/app/"));
    const QJsonObject bareObject = bare.toJson();
    EXPECT_FALSE(bareObject.contains("bookmarkData"));
    EXPECT_EQ(bareObject.value("urlPath").toString(), "/work/app");
    EXPECT_EQ(bare.displayName(), "app");

    const QByteArray list = Project::encodeList({sampleProject(), bare});
    EXPECT_FALSE(list.contains('\n')) << "compact output";
    EXPECT_TRUE(list.startsWith("[{"));
}

TEST(ProjectJson, RoundTripDropsOnlyTheAccessFlag) {
    const Project original = sampleProject();
    const auto decoded = Project::decodeList(Project::encodeList({original}));
    ASSERT_TRUE(decoded.has_value());
    ASSERT_EQ(decoded->size(), 1);
    const Project& back = decoded->first();
    EXPECT_FALSE(back.hasFolderAccess);
    EXPECT_NE(back, original) << "records differing only in the access flag are not equal";
    Project expected = original;
    expected.hasFolderAccess = false;
    EXPECT_EQ(back, expected);
    EXPECT_EQ(back.dateAdded.toMSecsSinceEpoch(), original.dateAdded.toMSecsSinceEpoch());
}

TEST(ProjectJson, AnyBadElementMakesTheWholeListUnreadable) {
    const QJsonObject good = sampleProject().toJson();
    auto with = [&good](const QString& key, const QJsonValue& value) {
        QJsonObject object = good;
        if (value.isUndefined())
            object.remove(key);
        else
            object.insert(key, value);
        return object;
    };
    const QJsonObject bad[] = {
        with("id", QJsonValue::Undefined),
        with("id", "not-a-uuid"),
        with("id", 7),
        with("urlPath", QJsonValue::Undefined),
        with("urlPath", QJsonValue::Null),
        with("name", QJsonValue::Undefined),
        with("name", false),
        with("isExpanded", "true"),
        with("isExpanded", QJsonValue::Undefined),
        with("dateAdded", "2024-01-01"),
        with("dateAdded", QJsonValue::Undefined),
        with("dateAdded", 1e300),
        with("bookmarkData", 12),
        with("bookmarkData", "@@not base64@@"),
    };
    for (const QJsonObject& object : bad) {
        const QByteArray bytes = QJsonDocument(QJsonArray{good, object}).toJson();
        EXPECT_FALSE(Project::decodeList(bytes).has_value()) << bytes.toStdString();
    }
    for (const QByteArray& bytes : {QByteArray(), QByteArray("{}"), QByteArray("[1]"),
                                    QByteArray("[{\"id\":"), QByteArray("\xFF\xFE")})
        EXPECT_FALSE(Project::decodeList(bytes).has_value()) << bytes.toStdString();

    const auto noBookmark = Project::decodeList(
        QJsonDocument(QJsonArray{with("bookmarkData", QJsonValue::Undefined)}).toJson());
    ASSERT_TRUE(noBookmark.has_value());
    EXPECT_FALSE(noBookmark->first().bookmarkData.has_value());
    EXPECT_EQ(Project::decodeList("[]"), QList<Project>());
}

class ProjectBookmarkTest : public ::testing::Test {
protected:
    Project projectAt(const QString& name) {
        const QString path = m_dir.filePath(name);
        QDir().mkpath(path);
        Project project;
        project.id = QUuid::createUuid();
        project.url = QUrl::fromLocalFile(path);
        project.bookmarkData = folderaccess::makeBookmark(path, nullptr);
        return project;
    }
    QTemporaryDir m_dir;
    OutputCapture m_output;
};

TEST_F(ProjectBookmarkTest, WithoutBookmarkNothingStartsOrChanges) {
    Project project = projectAt("app");
    project.bookmarkData.reset();
    const Project before = project;
    EXPECT_TRUE(project.restoreFolderAccess());
    EXPECT_EQ(project, before);
    EXPECT_EQ(project.restoreFolderAccessOutcome(), Project::AccessOutcome::noBookmark);
    EXPECT_TRUE(m_output.lines().isEmpty());
}

TEST_F(ProjectBookmarkTest, ResolvingGrantsAccessAndStoppingClearsIt) {
    Project project = projectAt("app");
    EXPECT_TRUE(project.restoreFolderAccess());
    EXPECT_TRUE(project.hasFolderAccess);
    project.stopAccess();
    EXPECT_FALSE(project.hasFolderAccess);
    EXPECT_TRUE(m_output.lines().isEmpty());
}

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

TEST_F(ProjectBookmarkTest, UnresolvableBookmarkPrintsWhichFolderFailedAndWhy) {
    Project project = projectAt("app");
    ASSERT_TRUE(QDir(m_dir.filePath("app")).removeRecursively());
    EXPECT_EQ(project.restoreFolderAccessOutcome(), Project::AccessOutcome::failed);
    EXPECT_FALSE(project.hasFolderAccess);
    ASSERT_EQ(m_output.lines().size(), 1);
    EXPECT_TRUE(m_output.lines().first().startsWith("Error resolving bookmark for app: "))
        << m_output.lines().first().toStdString();
}
