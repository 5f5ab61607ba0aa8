#pragma once

#include "editor/form_undo_step.h"

#include <QScrollArea>
#include <QString>

#include <memory>

class EditorState;
class QKeyEvent;
class QVBoxLayout;
class RawTextEditor;

// What the two form editors share: writing the form model back into the
// document text as steps of the one undo history, and reading the text back
// into the model when it changed without the form (a snippet insert, an undo
// or redo of an edit made elsewhere) while the form shows.
class FormEditor : public QScrollArea {
    Q_OBJECT
public:
    // While active, a change of the document text that did not come from this
    // form is read back into the form at once.
    void setActive(bool active);
    bool isActive() const { return m_active; }

    // The editor whose document keeps the one undo history; each form edit
    // becomes a step of it. Without one (a form on its own) edits only write
    // the text.
    void setHistory(RawTextEditor* history) { m_history = history; }

    // Around an undo or redo of that history while this form shows: the form
    // comes back with the text, and the focus goes to the field it changed.
    void beginHistoryStep();
    void endHistoryStep();

protected:
    // `writeForm` renders this form's model into the buffer.
    FormEditor(EditorState* state, void (EditorState::*writeForm)(), QWidget* parent);

    // The scrolled page both forms lay out their cards on, with `spacing`
    // between them; the caller sets it as the widget once filled.
    QVBoxLayout* makePage(int spacing);

    // Renders the model into the buffer as one step of the history; the
    // change that causes is not read back. Keystrokes with the same
    // `typingKey` (one field) that follow each other make one step; an empty
    // key makes a step of its own. `step` brings the model back on undo.
    void writeBack(const QString& typingKey = QString(), std::unique_ptr<FormUndoStep> step = {});
    virtual bool hasModel() const = 0;
    // The text changed without this form: reads it into the model.
    virtual void readBack();
    // Called by a recorded step when it undoes or redoes its model change.
    void noteStepRan() { m_stepRan = true; }
    // After an undo or redo while the form shows, once the form holds the text again.
    virtual void historyStepDone() {}
    // Before it, while the form still shows the old text.
    virtual void historyStepStarting() {}
    bool isInHistoryStep() const { return m_inHistory; }
    // Ctrl+Tab and Ctrl+Shift+Tab, which no field of a form uses, move the
    // focus as Tab and Shift+Tab do.
    void keyPressEvent(QKeyEvent* event) override;

    EditorState* m_state = nullptr;

private:
    void onContentChanged();

    void (EditorState::*m_writeForm)();
    RawTextEditor* m_history = nullptr;
    bool m_active = false;
    bool m_writing = false;
    bool m_inHistory = false;
    bool m_stepRan = false;
    bool m_textChangedInStep = false;
};
