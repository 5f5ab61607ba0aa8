#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

// What a folder panel asks: several folders or one, the message shown to the
// user and the confirm button's title (empty keeps the default).
struct FolderPanelOptions {
    bool allowsMultipleSelection = true;
    QString message;
    QString prompt;

    bool operator==(const FolderPanelOptions&) const = default;
};

namespace folderpanels {
// The toolbar's Open Folder.
FolderPanelOptions openFolder();
// The sidebar's add buttons.
FolderPanelOptions addProjects();
// The editor's empty state.
FolderPanelOptions openProjectFolders();
// The onboarding's project picker (one folder).
FolderPanelOptions firstProject();
// The new instruction file sheet's "Choose Folder..." (one folder).
FolderPanelOptions instructionFileFolder(const QString& fileName);
} // namespace folderpanels

// The one way the app asks for folders. Runs modally and returns the chosen
// folders as file URLs in the panel's order; empty when cancelled.
class FolderPicker {
public:
    using Handler = std::function<QList<QUrl>(QWidget* parent, const FolderPanelOptions& options)>;

    static QList<QUrl> choose(QWidget* parent, const FolderPanelOptions& options);

    // Tests answer the panel instead of a user; an empty handler restores the dialog.
    static void setHandler(Handler handler);
};
