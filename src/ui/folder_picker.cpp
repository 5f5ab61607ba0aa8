/*
 * Asks the user for folders through one entry point. choose calls the process-wide handler when
 * one is set, and otherwise a modal QFileDialog built from the options. It then cuts the result to
 * its first URL when only one folder is allowed, so a handler that returns several cannot break
 * that rule. The folderpanels functions supply fixed options for each place that asks.
 */
#include "ui/folder_picker.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileDialog>
#include <QListView>
#include <QTreeView>

namespace {

// A function-local static, created on first use and shared by every choose and setHandler call.
FolderPicker::Handler& handler() {
    static FolderPicker::Handler instance;
    return instance;
}

QList<QUrl> runDialog(QWidget* parent, const FolderPanelOptions& options) {
    QFileDialog dialog(parent);
    dialog.setWindowTitle(options.message);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setDirectory(QDir::homePath());
    if (!options.prompt.isEmpty())
        dialog.setLabelText(QFileDialog::Accept, options.prompt);
    if (options.allowsMultipleSelection) {
        // The platform dialogs pick one folder only; Qt's own can pick several.
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        // Extended selection is set on the dialog's list and tree views so that several folders
        // can be selected.
        for (QAbstractItemView* view : dialog.findChildren<QAbstractItemView*>()) {
            if (qobject_cast<QListView*>(view) || qobject_cast<QTreeView*>(view))
                view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        }
    }
    // A cancelled dialog yields an empty list; accepted paths are normalised with cleanPath, and
    // empty ones are dropped before they become file URLs.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    QList<QUrl> urls;
    for (const QString& path : dialog.selectedFiles()) {
        if (!path.isEmpty())
            urls.append(QUrl::fromLocalFile(QDir::cleanPath(path)));
    }
    return urls;
}

} // namespace

namespace folderpanels {

FolderPanelOptions openFolder() {
    return {true, QStringLiteral("Choose project folders containing Claude configuration files"),
            QString()};
}

FolderPanelOptions addProjects() {
    return {true, QStringLiteral("Choose project folders"), QStringLiteral("Add")};
}

FolderPanelOptions openProjectFolders() {
    return {true, QStringLiteral("Choose project folders to open"), QString()};
}

FolderPanelOptions firstProject() {
    return {false, QStringLiteral("Choose a project folder"), QStringLiteral("Add Project")};
}

FolderPanelOptions instructionFileFolder(const QString& fileName) {
    return {false, QStringLiteral("Choose folder for ") + fileName, QString()};
}

} // namespace folderpanels

QList<QUrl> FolderPicker::choose(QWidget* parent, const FolderPanelOptions& options) {
    QList<QUrl> urls = handler() ? handler()(parent, options) : runDialog(parent, options);
    if (!options.allowsMultipleSelection && urls.size() > 1)
        urls = urls.mid(0, 1);
    return urls;
}

void FolderPicker::setHandler(Handler newHandler) {
    handler() = std::move(newHandler);
}
