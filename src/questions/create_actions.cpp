/*
 * Builds the sidebar's two create entries from the window's actions. Each entry copies its
 * action's enabled state when the menu is filled. When triggered, it leaves the folder in the
 * flags and then runs the action.
 */
#include "questions/create_actions.h"

#include "ui/symbol_icon.h"
#include "workspace/view_flags.h"

#include <QMenu>

void CreateActions::addEntries(QMenu* menu, const QUrl& folder) const {
    const auto add = [menu, flags = flags, folder](const QString& symbol, const QString& text,
                                                   QAction* action) {
        QAction* entry = menu->addAction(symbolIcon(symbol), text);
        // The enabled state is read once, here; later changes to the action do not reach an entry
        // already in the menu.
        entry->setEnabled(action && action->isEnabled());
        QObject::connect(entry, &QAction::triggered, menu,
                         [flags, folder, action = QPointer(action)] {
                             if (!action)
                                 return;
                             if (flags)
                                 flags->setWizardTargetFolder(folder);
                             action->trigger();
                         });
    };
    add(QStringLiteral("doc.text.fill"), QObject::tr("Create MD File..."), newMDFile);
    add(QStringLiteral("star.fill"), QObject::tr("Create Skill..."), newSkill);
}
