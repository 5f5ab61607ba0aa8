#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class EditorState;
class QWidget;

enum class UnstoredChangesAnswer { tryAgain, quitWithoutStoring, cancel };

// Asked as the window closes, after the unsaved-changes question: stores what
// could not be stored before (another running copy held the settings file, or
// it could not be written). Returns whether the window may close: at once when
// it is stored or nothing waits; when it still cannot be, asks "Unstored
// Changes", naming what waits and why: "Try Again" stores it again (and asks
// again if that fails too), "Quit Without Storing" lets it go, "Cancel" keeps
// the window open and what waits with it.
bool storeWhatWaitsBeforeClosing(EditorState* state, QWidget* parent);

// Tests answer instead of a user. The asker is told what waits, as the user
// knows it ("the project list"), and why it could not be stored. An empty
// function restores the dialog.
using UnstoredChangesAsker =
    std::function<UnstoredChangesAnswer(const QStringList& whatWaits, const QString& reason)>;
void setUnstoredChangesAsker(UnstoredChangesAsker asker);
