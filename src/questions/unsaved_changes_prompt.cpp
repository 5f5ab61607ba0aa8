/*
 * Implements the unsaved-changes question and the save path built around it. confirm asks through
 * the test asker if one is set, otherwise through a QuestionBox, and on Save calls
 * saveWithDiskCheck. saveWithDiskCheck asks about a change on disk and, on Reload, calls confirm
 * again with Save withheld. The two public functions are thin wrappers that choose offerSave and
 * which outcome counts as success.
 */
#include "questions/unsaved_changes_prompt.h"

#include "platform/text.h"
#include "ui/question_box.h"
#include "workspace/editor_state.h"

#include <QPushButton>

namespace {

UnsavedChangesAsker& asker() {
    // A function-local static: one asker for the whole process, empty until a test sets one.
    static UnsavedChangesAsker instance;
    return instance;
}

UnsavedChangesAnswer askWithDialog(const QString& fileName, bool canSave, QWidget* parent) {
    QuestionBox box(parent, QObject::tr("Unsaved Changes"),
                    QObject::tr("Do you want to save the changes you made to %1?")
                        .arg(textutil::shownName(fileName)),
                    QObject::tr("Your changes will be lost if you don't save them."));
    QPushButton* save = box.addChoice(QuestionBox::saveText(), QMessageBox::AcceptRole);
    QPushButton* dontSave = box.addChoice(QuestionBox::dontSaveText());
    // Save stays in the box but disabled when it cannot work, so the same three choices always
    // appear.
    save->setEnabled(canSave);
    box.exec();
    if (box.clickedButton() == save)
        return UnsavedChangesAnswer::save;
    if (box.clickedButton() == dontSave)
        return UnsavedChangesAnswer::dontSave;
    // Any other way out of the box, including closing it, counts as cancel.
    return UnsavedChangesAnswer::cancel;
}

enum class DiskChangeAnswer { overwrite, reload, cancel };

DiskChangeAnswer askAboutDiskChange(const QString& fileName, QWidget* parent) {
    QuestionBox box(parent, QObject::tr("The file has changed on disk"),
                    QObject::tr("The file has changed on disk"),
                    QObject::tr("Another program changed “%1” after it was opened here. "
                                "Overwrite its changes with yours, or reload the file "
                                "from disk?")
                        .arg(textutil::shownName(fileName)));
    QPushButton* overwrite = box.addChoice(QObject::tr("&Overwrite"));
    QPushButton* reload = box.addChoice(QObject::tr("&Reload"), QMessageBox::ActionRole);
    box.exec();
    if (box.clickedButton() == overwrite)
        return DiskChangeAnswer::overwrite;
    if (box.clickedButton() == reload)
        return DiskChangeAnswer::reload;
    return DiskChangeAnswer::cancel;
}

// The unsaved-changes question; `offerSave` false leaves only "Don't Save" and
// "Cancel" (a reload that drops the edits).
bool confirm(EditorState* state, QWidget* parent, bool offerSave);

enum class SaveOutcome { saved, reloaded, kept };

SaveOutcome saveWithDiskCheck(EditorState* state, QWidget* parent) {
    if (!state || !state->selectedFile())
        return SaveOutcome::kept;
    if (!state->hasChangedOnDisk())
        return state->saveFile() ? SaveOutcome::saved : SaveOutcome::kept;
    switch (askAboutDiskChange(state->selectedFile()->name, parent)) {
    case DiskChangeAnswer::overwrite:
        return state->saveFile(EditorState::DiskChange::overwrite) ? SaveOutcome::saved
                                                                   : SaveOutcome::kept;
    case DiskChangeAnswer::reload:
        // Reload drops the buffer, so the unsaved-changes question comes first, without Save. With
        // offerSave false, canSave is false, so this confirm can never call back into
        // saveWithDiskCheck.
        if (!confirm(state, parent, false))
            return SaveOutcome::kept;
        state->openFile(*state->selectedFile());
        return SaveOutcome::reloaded;
    case DiskChangeAnswer::cancel:
        return SaveOutcome::kept;
    }
    // Reached only for a value the switch does not handle.
    return SaveOutcome::kept;
}

bool confirm(EditorState* state, QWidget* parent, bool offerSave) {
    if (!state || !state->hasUnsavedChanges())
        return true;
    const QString name = state->selectedFile() ? state->selectedFile()->name : QString();
    // Save needs a selected file to write to and a loaded document; offerSave false withholds it
    // as well.
    const bool canSave =
        offerSave && state->selectedFile().has_value() && state->isDocumentLoaded();
    const UnsavedChangesAnswer answer =
        asker() ? asker()(name, canSave) : askWithDialog(name, canSave, parent);
    switch (answer) {
    case UnsavedChangesAnswer::save:
        // A failed save keeps the buffer: going on would lose it after all. A
        // reload instead of the save dropped the edits on the user's word.
        return canSave && saveWithDiskCheck(state, parent) != SaveOutcome::kept;
    case UnsavedChangesAnswer::dontSave:
        return true;
    case UnsavedChangesAnswer::cancel:
        return false;
    }
    return false;
}

} // namespace

bool confirmUnsavedChanges(EditorState* state, QWidget* parent) {
    return confirm(state, parent, true);
}

bool saveDocument(EditorState* state, QWidget* parent) {
    // A reload returns false here: the buffer was not written, even though its edits are gone.
    return saveWithDiskCheck(state, parent) == SaveOutcome::saved;
}

void setUnsavedChangesAsker(UnsavedChangesAsker newAsker) {
    asker() = std::move(newAsker);
}
