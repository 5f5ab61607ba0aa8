#pragma once

#include <QAction>
#include <QPointer>
#include <QUrl>

class QMenu;
class ViewFlags;

// The window's "New .md file..." and "New skill..." actions, which the
// sidebar's "Create MD File..." and "Create Skill..." entries run for the
// folder they were chosen on. An entry is enabled while its action is, so the
// sidebar never offers a sheet the window cannot show.
struct CreateActions {
    QPointer<QAction> newMDFile;
    QPointer<QAction> newSkill;
    // The window's flags, where the chosen folder is left for the sheet.
    ViewFlags* flags = nullptr;

    // Adds both entries to `menu`. Each sets the wizard's target folder first,
    // so the sheet finds it on opening, then runs its action.
    void addEntries(QMenu* menu, const QUrl& folder) const;
};
