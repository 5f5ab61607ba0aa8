/*
 * Decides whether an action that would replace or drop the open buffer may go on, by asking either
 * an installed asker function or a modal Qt warning box. confirmUnsavedChanges reads the file name
 * and whether saving is possible from the editor state, then gets an answer from the asker when
 * one is set and from the dialog otherwise. It turns that answer into go or stop.
 * setUnsavedChangesAsker replaces the single process-wide asker that every call shares.
 */
#include "app/unsaved_changes_prompt.h"

#include "model/editor_state.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

UnsavedChangesAsker& asker() {
    // Made on first use and shared by every call; while it is empty, the dialog is shown instead.
    static UnsavedChangesAsker instance;
    return instance;
}

UnsavedChangesAnswer askWithDialog(const QString& fileName, bool canSave, QWidget* parent) {
    QMessageBox box(parent);
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(QObject::tr("Unsaved Changes"));
    // The name comes from disk: never read it as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(QObject::tr("Do you want to save the changes you made to %1?").arg(fileName));
    box.setInformativeText(QObject::tr("Your changes will be lost if you don't save them."));
    QPushButton* save = box.addButton(QObject::tr("Save"), QMessageBox::AcceptRole);
    QPushButton* dontSave = box.addButton(QObject::tr("Don't Save"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QObject::tr("Cancel"), QMessageBox::RejectRole);
    save->setEnabled(canSave);
    // With Save disabled, Enter falls to Cancel, so a stray keypress can never drop the changes.
    box.setDefaultButton(canSave ? save : cancel);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save)
        return UnsavedChangesAnswer::save;
    if (box.clickedButton() == dontSave)
        return UnsavedChangesAnswer::dontSave;
    return UnsavedChangesAnswer::cancel;
}

} // namespace

bool confirmUnsavedChanges(EditorState* state, QWidget* parent) {
    if (!state || !state->hasUnsavedChanges())
        return true;
    const QString name = state->selectedFile() ? state->selectedFile()->name : QString();
    // Save is offered only for a selected file whose document loaded; a file that failed to load
    // still gets Don't Save and Cancel.
    const bool canSave = state->selectedFile().has_value() && state->isDocumentLoaded();
    const UnsavedChangesAnswer answer =
        asker() ? asker()(name, canSave) : askWithDialog(name, canSave, parent);
    switch (answer) {
    case UnsavedChangesAnswer::save:
        // A failed save keeps the buffer: going on would lose it after all.
        return canSave && state->saveFile();
    case UnsavedChangesAnswer::dontSave:
        return true;
    case UnsavedChangesAnswer::cancel:
        return false;
    }
    // Reached only by a value outside the three answers, which stops the action.
    return false;
}

void setUnsavedChangesAsker(UnsavedChangesAsker newAsker) {
    asker() = std::move(newAsker);
}
