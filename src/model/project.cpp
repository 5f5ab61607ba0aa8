#include "model/project.h"

#include "platform/folder_access.h"
#include "platform/output.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>

#include <cmath>

namespace {

const QDateTime& referenceDate() {
    static const QDateTime date(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
    return date;
}

// The folder's path without a trailing slash, as "urlPath" stores it.
QString folderPath(const QUrl& url) {
    QString path = url.toLocalFile();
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
    return double(referenceDate().msecsTo(date)) / 1000.0;
}

QDateTime dateFromReferenceSeconds(double seconds) {
    return referenceDate().addMSecs(qint64(std::llround(seconds * 1000.0)));
}

QString Project::displayName() const {
    return name.isEmpty() ? lastPathComponent(url) : name;
}

QJsonObject Project::toJson() const {
    QJsonObject object;
    object.insert(QStringLiteral("id"), id.toString(QUuid::WithoutBraces).toUpper());
    object.insert(QStringLiteral("urlPath"), folderPath(url));
    object.insert(QStringLiteral("name"), name);
    object.insert(QStringLiteral("isExpanded"), isExpanded);
    object.insert(QStringLiteral("dateAdded"), secondsSinceReferenceDate(dateAdded));
    if (bookmarkData)
        object.insert(QStringLiteral("bookmarkData"),
                      QString::fromLatin1(bookmarkData->toBase64()));
    return object;
}

std::optional<Project> Project::fromJson(const QJsonObject& object) {
    const QJsonValue id = object.value(QStringLiteral("id"));
    const QJsonValue urlPath = object.value(QStringLiteral("urlPath"));
    const QJsonValue name = object.value(QStringLiteral("name"));
    const QJsonValue isExpanded = object.value(QStringLiteral("isExpanded"));
    const QJsonValue dateAdded = object.value(QStringLiteral("dateAdded"));
    if (!id.isString() || !urlPath.isString() || !name.isString() || !isExpanded.isBool() ||
        !dateAdded.isDouble())
        return std::nullopt;
    // Far beyond any real date (some 285,000 years): unreadable rather than overflowing.
    if (std::abs(dateAdded.toDouble()) > 9.0e12)
        return std::nullopt;
    Project project;
    project.id = QUuid::fromString(id.toString());
    if (project.id.isNull() || urlPath.toString().isEmpty())
        return std::nullopt;
    project.url = QUrl::fromLocalFile(urlPath.toString());
    project.name = name.toString();
    project.isExpanded = isExpanded.toBool();
    project.dateAdded = dateFromReferenceSeconds(dateAdded.toDouble());
    if (object.contains(QStringLiteral("bookmarkData"))) {
        const QJsonValue bookmark = object.value(QStringLiteral("bookmarkData"));
        if (!bookmark.isString())
            return std::nullopt;
        const auto decoded = QByteArray::fromBase64Encoding(
            bookmark.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return std::nullopt;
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

std::optional<QList<Project>> Project::decodeList(const QByteArray& bytes) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    QList<Project> projects;
    for (const QJsonValue& value : document.array()) {
        if (!value.isObject())
            return std::nullopt;
        auto project = fromJson(value.toObject());
        if (!project)
            return std::nullopt;
        projects.append(*project);
    }
    return projects;
}

Project::AccessOutcome Project::restoreFolderAccessOutcome() {
    if (!bookmarkData)
        return AccessOutcome::noBookmark;
    const QString folderName = lastPathComponent(url);
    QString error;
    const auto resolved = folderaccess::resolve(*bookmarkData, &error);
    if (!resolved) {
        output::printLine(
            QStringLiteral("Error resolving bookmark for %1: %2").arg(folderName, error));
        return AccessOutcome::failed;
    }
    const QUrl resolvedUrl = QUrl::fromLocalFile(resolved->path);
    if (resolvedUrl != url)
        url = resolvedUrl;
    if (resolved->isStale) {
        const auto renewed = folderaccess::makeBookmark(url.toLocalFile(), &error);
        if (!renewed) {
            output::printLine(
                QStringLiteral("Error resolving bookmark for %1: %2").arg(folderName, error));
            return AccessOutcome::failed;
        }
        bookmarkData = *renewed;
    }
    hasFolderAccess = folderaccess::startAccess(url.toLocalFile());
    return hasFolderAccess ? AccessOutcome::granted : AccessOutcome::denied;
}

bool Project::restoreFolderAccess() {
    const AccessOutcome outcome = restoreFolderAccessOutcome();
    return outcome == AccessOutcome::noBookmark || outcome == AccessOutcome::granted;
}

void Project::stopAccess() {
    if (!hasFolderAccess)
        return;
    folderaccess::stopAccess(url.toLocalFile());
    hasFolderAccess = false;
}
