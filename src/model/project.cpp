/*
 * Converts saved project folder records to and from JSON and manages access to their folders.
 * Dates are stored as seconds since a fixed UTC reference date. toJson and fromJson handle one
 * record, and encodeList and decodeList handle the whole stored array, where decodeList drops
 * unreadable elements and can report each one. restoreFolderAccessOutcome resolves the saved
 * bookmark, may rewrite url and bookmarkData, and then starts access. stopAccess acts only when
 * hasFolderAccess was set by that restore.
 */
#include "model/project.h"

#include "platform/folder_access.h"
#include "platform/output.h"
#include "platform/text.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>

#include <cmath>

namespace {

// A function-local static, built on the first call and shared by both date conversions.
const QDateTime& referenceDate() {
    static const QDateTime date(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
    return date;
}

// The folder's path without a trailing slash, as "urlPath" stores it.
QString folderPath(const QUrl& url) {
    QString path = url.toLocalFile();
    // The size check keeps the root "/" from being chopped to an empty path, while "/a/b//"
    // becomes "/a/b".
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

QString lastPathComponent(const QUrl& url) {
    // A folder URL may end in a slash; its name is still the last component.
    return QFileInfo(folderPath(url)).fileName();
}

} // namespace

double secondsSinceReferenceDate(const QDateTime& date) {
    // msecsTo counts whole milliseconds, so a date 1.5 s after the reference gives 1.5, and dates
    // before it give negative values.
    return double(referenceDate().msecsTo(date)) / 1000.0;
}

QDateTime dateFromReferenceSeconds(double seconds) {
    // Rounds to the nearest millisecond: 2.25 becomes 2250 ms after the reference.
    return referenceDate().addMSecs(qint64(std::llround(seconds * 1000.0)));
}

QString Project::displayName() const {
    return textutil::shownName(name.isEmpty() ? lastPathComponent(url) : name);
}

QJsonObject Project::toJson() const {
    QJsonObject object;
    object.insert(QStringLiteral("id"), id.toString(QUuid::WithoutBraces).toUpper());
    object.insert(QStringLiteral("urlPath"), folderPath(url));
    object.insert(QStringLiteral("name"), name);
    object.insert(QStringLiteral("isExpanded"), isExpanded);
    object.insert(QStringLiteral("dateAdded"), secondsSinceReferenceDate(dateAdded));
    // The key is written only when a bookmark exists; fromJson treats it as optional.
    if (bookmarkData)
        object.insert(QStringLiteral("bookmarkData"),
                      QString::fromLatin1(bookmarkData->toBase64()));
    return object;
}

std::optional<Project> Project::fromJson(const QJsonObject& object, QString* why) {
    const auto fail = [why](const QString& reason) -> std::optional<Project> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    struct Required {
        const char* key;
        QJsonValue::Type type;
        const char* typeName;
    };
    static const Required required[] = {
        {"id", QJsonValue::String, "text"},
        {"urlPath", QJsonValue::String, "text"},
        {"name", QJsonValue::String, "text"},
        {"isExpanded", QJsonValue::Bool, "true or false"},
        {"dateAdded", QJsonValue::Double, "a number"},
    };
    // Keys are checked in table order, so the first missing or mistyped one decides the reason
    // given.
    for (const Required& r : required) {
        const QString key = QString::fromLatin1(r.key);
        if (!object.contains(key))
            return fail(QStringLiteral("it has no “%1”").arg(key));
        // Qt reads every JSON number as Double, so whole numbers pass the "dateAdded" check too.
        if (object.value(key).type() != r.type)
            return fail(QStringLiteral("its “%1” is not %2").arg(key, QLatin1String(r.typeName)));
    }
    const double dateAdded = object.value(QStringLiteral("dateAdded")).toDouble();
    // Far beyond any real date (some 285,000 years): unreadable rather than overflowing.
    if (std::abs(dateAdded) > 9.0e12)
        return fail(QStringLiteral("its “dateAdded” is out of range"));
    Project project;
    project.id = QUuid::fromString(object.value(QStringLiteral("id")).toString());
    // Text that does not parse as a UUID yields a null QUuid, which is rejected here.
    if (project.id.isNull())
        return fail(QStringLiteral("its “id” is not a UUID"));
    const QString urlPath = object.value(QStringLiteral("urlPath")).toString();
    if (urlPath.isEmpty())
        return fail(QStringLiteral("its “urlPath” is empty"));
    // urlPath is the trailing-slash-free path written by toJson, turned back into a file URL.
    project.url = QUrl::fromLocalFile(urlPath);
    project.name = object.value(QStringLiteral("name")).toString();
    project.isExpanded = object.value(QStringLiteral("isExpanded")).toBool();
    project.dateAdded = dateFromReferenceSeconds(dateAdded);
    if (object.contains(QStringLiteral("bookmarkData"))) {
        const QJsonValue bookmark = object.value(QStringLiteral("bookmarkData"));
        if (!bookmark.isString())
            return fail(QStringLiteral("its “bookmarkData” is not text"));
        // With AbortOnBase64DecodingErrors, stray characters make decoding fail instead of being
        // skipped.
        const auto decoded = QByteArray::fromBase64Encoding(
            bookmark.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return fail(QStringLiteral("its “bookmarkData” is not Base64"));
        project.bookmarkData = decoded.decoded;
    }
    return project;
}

QByteArray Project::encodeList(const QList<Project>& projects) {
    QJsonArray array;
    for (const Project& project : projects)
        array.append(project.toJson());
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

std::optional<QList<Project>> Project::decodeList(const QByteArray& bytes, QStringList* leftOut,
                                                  QString* why) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // This covers both malformed bytes and valid JSON that is not an array, such as an object.
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        if (why) {
            *why = error.error != QJsonParseError::NoError
                       ? QStringLiteral("it is not valid JSON (%1 at byte %2)")
                             .arg(error.errorString())
                             .arg(error.offset)
                       : QStringLiteral("it is not a list");
        }
        return std::nullopt;
    }
    QList<Project> projects;
    const QJsonArray array = document.array();
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QJsonValue value = array.at(i);
        // This default stands for non-object elements; fromJson overwrites it when the element is
        // an object.
        QString reason = QStringLiteral("it is not an object");
        std::optional<Project> project;
        if (value.isObject())
            project = fromJson(value.toObject(), &reason);
        if (project) {
            projects.append(*project);
            continue;
        }
        // Without leftOut, bad elements are skipped without any note.
        if (!leftOut)
            continue;
        // Its place and, where it has one, its folder: enough to add it again.
        const QJsonValue urlPath = value.toObject().value(QStringLiteral("urlPath"));
        const QString where =
            urlPath.isString() && !urlPath.toString().isEmpty()
                ? QStringLiteral(" (%1)").arg(textutil::shownName(urlPath.toString()))
                : QString();
        leftOut->append(
            QStringLiteral("saved project %1%2: %3").arg(QString::number(i + 1), where, reason));
    }
    return projects;
}

Project::AccessOutcome Project::restoreFolderAccessOutcome() {
    // Without a bookmark nothing is resolved, and hasFolderAccess is left as it was.
    if (!bookmarkData)
        return AccessOutcome::noBookmark;
    const QString folderName = textutil::shownName(lastPathComponent(url));
    QString error;
    const auto resolved = folderaccess::resolve(*bookmarkData, &error);
    if (!resolved) {
        output::printLine(
            QStringLiteral("Error resolving bookmark for %1: %2").arg(folderName, error));
        return AccessOutcome::failed;
    }
    const QUrl resolvedUrl = QUrl::fromLocalFile(resolved->path);
    // If the folder now resolves elsewhere, url follows it, so the renewal and startAccess below
    // use the new path.
    if (resolvedUrl != url)
        url = resolvedUrl;
    if (resolved->isStale) {
        // A stale bookmark is rebuilt from the current url. If that fails, the result is failed
        // even though resolution succeeded, and the same message is printed.
        const auto renewed = folderaccess::makeBookmark(url.toLocalFile(), &error);
        if (!renewed) {
            output::printLine(
                QStringLiteral("Error resolving bookmark for %1: %2").arg(folderName, error));
            return AccessOutcome::failed;
        }
        bookmarkData = *renewed;
    }
    // The result is recorded so that stopAccess ends only an access that was actually started.
    hasFolderAccess = folderaccess::startAccess(url.toLocalFile());
    return hasFolderAccess ? AccessOutcome::granted : AccessOutcome::denied;
}

bool Project::restoreFolderAccess() {
    const AccessOutcome outcome = restoreFolderAccessOutcome();
    // noBookmark counts as success because no access is needed.
    return outcome == AccessOutcome::noBookmark || outcome == AccessOutcome::granted;
}

void Project::stopAccess() {
    if (!hasFolderAccess)
        return;
    folderaccess::stopAccess(url.toLocalFile());
    hasFolderAccess = false;
}
