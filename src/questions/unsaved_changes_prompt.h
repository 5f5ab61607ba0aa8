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

// Saves the open document, the one way the window saves. When another program
// changed the file on disk since it was loaded, asks "The file has changed on
// disk" first: "Overwrite" writes the buffer over that change, "Reload" drops
// the buffer's edits (after the unsaved-changes question) and shows the disk's
// text, "Cancel" keeps both. Returns whether the buffer was written.
bool saveDocument(EditorState* state, QWidget* parent);

// Tests answer instead of a user. The asker is told the file's name and
// whether "Save" is offered (not for a document that failed to load). An
// empty function restores the dialog.
using UnsavedChangesAsker =
    std::function<UnsavedChangesAnswer(const QString& fileName, bool canSave)>;
void setUnsavedChangesAsker(UnsavedChangesAsker asker);
