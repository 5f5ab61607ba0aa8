#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUuid>

#include <optional>

// One project folder the user added. Stored in the "savedProjects" list as JSON.
struct Project {
    QUuid id;
    QUrl url; // a file URL of the folder
    QString name;
    bool isExpanded = true;
    QDateTime dateAdded;
    std::optional<QByteArray> bookmarkData;
    // Never stored; false after decoding.
    bool hasFolderAccess = false;

    bool operator==(const Project&) const = default;

    QString path() const { return url.toLocalFile(); }
    // `name`, or the folder's last path component when the name is empty, as
    // it can be shown: line breaks and invisible characters spelt out.
    QString displayName() const;

    QJsonObject toJson() const;
    // Every key but "bookmarkData" is required; anything missing or mistyped
    // gives nothing, and `why` says what was wrong ("its “id” is not a UUID").
    static std::optional<Project> fromJson(const QJsonObject& object, QString* why = nullptr);
    // The stored list: a compact JSON array in list order.
    static QByteArray encodeList(const QList<Project>& projects);
    // Reads the stored list element by element, so that one bad element costs
    // only itself: each one that is not a readable project is left out, with
    // a line in `leftOut` naming it by its place and its path and saying why.
    // Nothing when the bytes are not a JSON array at all, and `why` says so.
    static std::optional<QList<Project>>
    decodeList(const QByteArray& bytes, QStringList* leftOut = nullptr, QString* why = nullptr);

    enum class AccessOutcome {
        noBookmark, // nothing to resolve: access is not started
        granted,
        denied, // resolved, but the folder cannot be read
        failed, // the bookmark did not resolve, or a stale one could not be renewed
    };
    // Resolves the bookmark (following a replaced folder, renewing a stale
    // bookmark) and starts access. A failure prints "Error resolving bookmark for ...".
    AccessOutcome restoreFolderAccessOutcome();
    // Whether access is held afterwards; true without a bookmark.
    bool restoreFolderAccess();
    void stopAccess();
};

// Seconds since 2001-01-01 00:00:00 UTC, the stored form of dates.
double secondsSinceReferenceDate(const QDateTime& date);
QDateTime dateFromReferenceSeconds(double seconds);
