/*
 * Runs the rule commands of the library browser's row menus: opening a rule in the editor,
 * toggling it, removing it from a project, deleting it from the library or from every project, and
 * copying it into a project. Removing, deleting and replacing first ask in a question box that
 * opens without blocking, and run only when its confirm button is chosen. Just before acting, a
 * command checks whether it would take the open file and, if so, asks about unsaved changes. Every
 * command ends in finish(), which reports a failure on standard output and in an alert, then
 * refreshes all file trees.
 */
#include "library_browser/rule_actions.h"

#include "library/rule_messages.h"
#include "platform/output.h"
#include "questions/unsaved_changes_prompt.h"
#include "ui/failure_alert.h"
#include "ui/question_box.h"
#include "ui/symbol_icon.h"
#include "workspace/editor_state.h"
#include "workspace/view_flags.h"

#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

namespace {

using Action = EditorState::RuleAction;

// Project rows mention "rule" in the message and library rows do not. finish strips the trailing
// ": " to make the alert title.
QString deleteFromLibraryPrefix(RuleActions::Row row) {
    return row == RuleActions::Row::project ? QStringLiteral("Failed to delete rule from library: ")
                                            : QStringLiteral("Failed to delete from library: ");
}

QString deleteFromAllPrefix(RuleActions::Row row) {
    return row == RuleActions::Row::project
               ? QStringLiteral("Failed to delete rule from all projects: ")
               : QStringLiteral("Failed to delete from all projects: ");
}

} // namespace

// The object is a child of the dialog parent and is deleted with it. The state and flags are only
// kept as pointers.
RuleActions::RuleActions(EditorState* state, ViewFlags* flags, QWidget* dialogParent)
    : QObject(dialogParent)
    , m_state(state)
    , m_flags(flags)
    , m_parent(dialogParent) {}

// --- opening ------------------------------------------------------------------------

void RuleActions::open(const std::optional<QString>& path) {
    // With no file to open, or a folder, nothing happens and nothing is asked.
    if (!path)
        return;
    const FileItem item = FileItem::make(*path);
    if (item.isDirectory)
        return;
    // Asked before switching files; cancelling leaves the current file open.
    if (!confirmUnsavedChanges(m_state, m_parent))
        return;
    m_state->openFile(item);
}

void RuleActions::openProjectRule(const Rule& rule, const Project& project) {
    // The library decides which file stands for the rule in this project.
    open(m_state->skillLibrary()->fileToOpen(rule, project));
}

void RuleActions::openLibraryRule(const Rule& rule) {
    // A library row has no project of its own, so the current project for the wizard's target
    // folder is used.
    open(m_state->skillLibrary()->fileToOpen(
        rule, m_state->currentProject(m_flags->wizardTargetFolder())));
}

// --- actions ---------------------------------------------------------------------

bool RuleActions::mayTakeOpenFile(bool takesOpenFile) {
    // Asks only when the action would take the open file. False means the user cancelled.
    return !takesOpenFile || confirmUnsavedChanges(m_state, m_parent);
}

void RuleActions::finish(const SkillLibraryResult& error, const QString& prefix) {
    // Files left behind count as done: the alert says what remains and uses no prefix.
    if (error && error->leftFilesBehind()) {
        // Done: the entry left its name. What could not be removed of it
        // still waits on the disk, and the user learns where.
        output::printLine(error->localizedDescription());
        showFailureAlert(m_parent, QStringLiteral("Some files could not be removed"),
                         error->localizedDescription());
    } else if (error) {
        output::printLine(prefix + error->localizedDescription());
        // Seen only on standard output, a failure would look like success.
        showFailureAlert(m_parent, prefix.chopped(2), error->localizedDescription());
    }
    // Also after a failure: part of it may be done.
    m_state->refreshAllFileTrees();
}

void RuleActions::confirm(const QString& title, const QString& message, const QString& confirmText,
                          std::function<void()> run) {
    // The title stays visible in the box itself, whatever the window frame shows.
    auto* box = new QuestionBox(m_parent, title, title, message);
    // The box deletes itself when it closes; after open() returns, nothing else holds it.
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* confirmButton = box->addChoice(confirmText);
    // run is moved into the lambda and fires only for the confirm button, so any other choice or
    // Escape does nothing. With this as context, the connection goes away if this object is
    // destroyed first.
    connect(box, &QMessageBox::finished, this, [box, confirmButton, run = std::move(run)] {
        if (box->clickedButton() == confirmButton)
            run();
    });
    // open() returns at once; the command runs later, from the finished signal.
    box->open();
}

void RuleActions::toggleEnabled(const Rule& rule, const Project& project) {
    finish(m_state->toggleRule(rule, project), QStringLiteral("Failed to toggle rule: "));
}

void RuleActions::removeFromProject(const Rule& rule, const Project& project) {
    // Asked before the box opens, so the message can say whether other projects keep a copy.
    const bool copies = m_state->skillLibrary()->hasCopiesInOtherProjects(rule, project);
    confirm(tr("Remove from Project?"), rulemessages::removeFromProject(rule, copies),
            tr("&Remove"), [this, rule, project] {
                // Checked after the confirmation and just before deleting, so the unsaved-changes
                // question comes second.
                if (!mayTakeOpenFile(
                        m_state->ruleActionTakesOpenFile(Action::removeFromProject, rule, project)))
                    return;
                finish(m_state->deleteRule(rule, project),
                       QStringLiteral("Failed to delete rule from project: "));
            });
}

void RuleActions::deleteFromLibrary(const Rule& rule, Row row) {
    confirm(tr("Delete from Library?"), rulemessages::deleteFromLibrary(rule),
            QuestionBox::deleteText(), [this, rule, row] {
                // Deleting from the library concerns no single project, hence nullopt.
                if (!mayTakeOpenFile(m_state->ruleActionTakesOpenFile(Action::deleteFromLibrary,
                                                                      rule, std::nullopt)))
                    return;
                finish(m_state->deleteRuleFromLibrary(rule), deleteFromLibraryPrefix(row));
            });
}

void RuleActions::deleteFromAllProjects(const Rule& rule, Row row) {
    // The copies are gathered up front only for the message; the deletion itself is left to
    // deleteRuleFromAllProjects.
    const auto copies = m_state->skillLibrary()->copiesToDeleteEverywhere(rule);
    confirm(tr("Delete from All Projects?"), rulemessages::deleteFromAllProjects(rule, copies),
            tr("&Delete from All"), [this, rule, row] {
                if (!mayTakeOpenFile(m_state->ruleActionTakesOpenFile(Action::deleteFromAllProjects,
                                                                      rule, std::nullopt)))
                    return;
                finish(m_state->deleteRuleFromAllProjects(rule), deleteFromAllPrefix(row));
            });
}

void RuleActions::addToProject(const Rule& rule, const std::optional<Project>& project) {
    // With no current project there is nothing to add to.
    if (!project)
        return;
    const SkillLibrary* library = m_state->skillLibrary();
    const std::optional<SkillLibrary::RuleCopy> source = library->librarySource(rule, *project);
    // Nothing to replace, nothing to replace it with, or a folder that takes
    // no copy (the copy then fails and says why): no question.
    if (!source || SkillLibrary::copyTargetError(rule, *project) ||
        !library->projectHasRule(rule, *project)) {
        // With replace false nothing existing is overwritten, so no unsaved-changes question is
        // asked either.
        copyToProject(rule, *project, false);
        return;
    }
    confirm(tr("Replace Existing Rule?"), rulemessages::replaceExisting(rule, *source),
            QuestionBox::replaceText(),
            [this, rule, project = *project] { copyToProject(rule, project, true); });
}

void RuleActions::copyToProject(const Rule& rule, const Project& project, bool replace) {
    // Only a replacement can take the open file.
    if (replace &&
        !mayTakeOpenFile(m_state->ruleActionTakesOpenFile(Action::replace, rule, project)))
        return;
    finish(m_state->copyRuleToProject(rule, project, replace),
           QStringLiteral("Failed to add to project: "));
}

// --- menus --------------------------------------------------------------------------

void RuleActions::fillProjectRowMenu(QMenu* menu, const Rule& rule, const Project& project) {
    // Each lambda holds copies of rule and project, with this as context, so the action works on
    // the row it was built for.
    menu->addAction(symbolIcon(QStringLiteral("doc.text")), tr("Open in Editor"), this,
                    [this, rule, project] { openProjectRule(rule, project); });
    menu->addSeparator();
    menu->addAction(
        symbolIcon(rule.isEnabled ? QStringLiteral("pause.circle") : QStringLiteral("play.circle")),
        rule.isEnabled ? tr("Disable") : tr("Enable"), this,
        [this, rule, project] { toggleEnabled(rule, project); });
    menu->addSeparator();
    // Red marks the destructive actions from here on.
    const QIcon red(symbolIcon(QStringLiteral("folder.badge.minus"), NamedColor::red));
    menu->addAction(red, tr("Remove from Project"), this,
                    [this, rule, project] { removeFromProject(rule, project); });
    // Only a skill the personal library holds has something to delete there.
    if (m_state->skillLibrary()->personalCopy(rule))
        menu->addAction(symbolIcon(QStringLiteral("books.vertical.badge.minus"), NamedColor::red),
                        tr("Delete from Library"), this,
                        [this, rule] { deleteFromLibrary(rule, Row::project); });
    // Offered on every project row, whether or not the library holds a copy.
    menu->addAction(symbolIcon(QStringLiteral("trash"), NamedColor::red),
                    tr("Delete from All Projects"), this,
                    [this, rule] { deleteFromAllProjects(rule, Row::project); });
}

void RuleActions::fillLibraryRowMenu(QMenu* menu, const Rule& rule,
                                     const std::optional<Project>& project) {
    menu->addAction(symbolIcon(QStringLiteral("doc.text")), tr("Open in Editor"), this,
                    [this, rule] { openLibraryRule(rule); });
    // A rule held only by the current project has no copy to add to it, and
    // the personal ~/.claude folder takes none.
    if (project && !SkillLibrary::copyTargetError(rule, *project) &&
        m_state->skillLibrary()->librarySource(rule, *project))
        menu->addAction(symbolIcon(QStringLiteral("plus.square.on.square")), tr("Add to Project"),
                        this, [this, rule, project] { addToProject(rule, project); });
    menu->addSeparator();
    // Same check as in the project row menu; only the icon and the row kind differ.
    if (m_state->skillLibrary()->personalCopy(rule))
        menu->addAction(symbolIcon(QStringLiteral("trash"), NamedColor::red),
                        tr("Delete from Library"), this,
                        [this, rule] { deleteFromLibrary(rule, Row::library); });
    // Row::library picks the failure prefix without the word "rule".
    menu->addAction(symbolIcon(QStringLiteral("trash.fill"), NamedColor::red),
                    tr("Delete from All Projects"), this,
                    [this, rule] { deleteFromAllProjects(rule, Row::library); });
}
