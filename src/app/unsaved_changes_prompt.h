#pragma once

#include <QString>

#include <functional>

class EditorState;
class QWidget;

enum class UnsavedChangesAnswer { save, dontSave, cancel };

// Asked before anything that replaces or drops the open buffer: selecting a
// file, closing the open one, removing its project, deleting it, opening a file
// from a wizard or a snippet, closing the window. Returns whether the action
// may go on: at once when nothing is unsaved; after "Save" only when the save
// worked; after "Don't Save" yes; after "Cancel" no, and nothing has changed.
bool confirmUnsavedChanges(EditorState* state, QWidget* parent);

// Tests answer instead of a user. The asker is told the file's name and
// whether "Save" is offered (not for a document that failed to load). An
// empty function restores the dialog.
using UnsavedChangesAsker =
    std::function<UnsavedChangesAnswer(const QString& fileName, bool canSave)>;
void setUnsavedChangesAsker(UnsavedChangesAsker asker);
