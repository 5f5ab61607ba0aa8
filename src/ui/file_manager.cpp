/*
 * Sends reveal requests to a test handler when one is set, otherwise to the session bus file
 * manager, and falls back to opening a folder with the desktop's URL handler. reveal picks that
 * fallback folder before anything else, so a missing bus and a failed call both open the same
 * place. The handler lives in a function-local static replaced by setHandler.
 */
#include "ui/file_manager.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace filemanager {
namespace {

Handler& handler() {
    static Handler instance;
    return instance;
}

void openFolder(const QString& folderPath) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(folderPath));
}

void reveal(Reveal kind, const QString& path) {
    if (handler()) {
        handler()(kind, path);
        return;
    }
    // A file falls back to its containing folder, since only a folder can be opened directly.
    const QString fallbackFolder =
        kind == Reveal::folderContents ? path : QFileInfo(path).absolutePath();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        openFolder(fallbackFolder);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"),
        kind == Reveal::folderContents ? QStringLiteral("ShowFolders")
                                       : QStringLiteral("ShowItems"));
    // Both methods take a list of URIs and a startup id, which is sent empty.
    call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
    // Asynchronous, so a slow or absent file manager never blocks the window.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 5000));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [fallbackFolder](QDBusPendingCallWatcher* finished) {
                         // Any error, including the 5000 ms timeout or no service answering, opens
                         // the fallback folder.
                         if (finished->isError())
                             openFolder(fallbackFolder);
                         // The watcher has no parent, so it deletes itself once the reply is
                         // handled.
                         finished->deleteLater();
                     });
}

} // namespace

void revealFolder(const QString& folderPath) {
    reveal(Reveal::folderContents, folderPath);
}

void revealFile(const QString& filePath) {
    reveal(Reveal::selectedItem, filePath);
}

void setHandler(Handler newHandler) {
    handler() = std::move(newHandler);
}

} // namespace filemanager
