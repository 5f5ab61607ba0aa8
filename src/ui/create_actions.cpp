/*
 * Fills a menu with entries that point the wizard at a folder and then trigger a creation action.
 * Each entry is enabled only while its action exists and is enabled.
 */
#include "ui/create_actions.h"

#include "ui/symbol_icon.h"
#include "workspace/editor_state.h"

#include <QMenu>

void CreateActions::addEntries(QMenu* menu, EditorState* state, const QUrl& folder) const {
    const auto add = [menu, state, folder](const QString& symbol, const QString& text,
                                           QAction* action) {
        QAction* entry = menu->addAction(symbolIcon(symbol), text);
        entry->setEnabled(action && action->isEnabled());
        QObject::connect(entry, &QAction::triggered, menu,
                         [state, folder, action = QPointer(action)] {
                             if (!action)
                                 return;
                             // The folder is set before triggering, so the action sees the target
                             // when it runs.
                             state->setWizardTargetFolder(folder);
                             action->trigger();
                         });
    };
    add(QStringLiteral("doc.text.fill"), QObject::tr("Create MD File..."), newMDFile);
    add(QStringLiteral("star.fill"), QObject::tr("Create Skill..."), newSkill);
}
