#pragma once

#include <QScrollArea>

class EditorState;
class QVBoxLayout;

// What the two form editors share: writing the form model back into the
// document text, and reading the text back into the model when it changed
// without the form (a snippet insert, an undo or redo of the one document
// history) while the form shows.
class FormEditor : public QScrollArea {
    Q_OBJECT
public:
    // While active, a change of the document text that did not come from this
    // form is read back into the form at once.
    void setActive(bool active);
    bool isActive() const { return m_active; }

protected:
    // `writeForm` renders this form's model into the buffer.
    FormEditor(EditorState* state, void (EditorState::*writeForm)(), QWidget* parent);

    // The scrolled page both forms lay out their cards on, with `spacing`
    // between them; the caller sets it as the widget once filled.
    QVBoxLayout* makePage(int spacing);

    // Renders the model into the buffer; the change that causes is not read back.
    void writeBack();
    virtual bool hasModel() const = 0;

    EditorState* m_state = nullptr;

private:
    void onContentChanged();

    void (EditorState::*m_writeForm)();
    bool m_active = false;
    bool m_writing = false;
};
