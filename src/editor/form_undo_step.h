#pragma once

#include <QTextDocument>

#include <memory>

// What a form edit puts beside its text change in the document's one undo
// history, so that undoing or redoing the text brings the form's model back
// with it. The document owns it once recorded.
class FormUndoStep : public QAbstractUndoItem {
public:
    // Folds the next keystroke of the same run of typing into this step.
    virtual void absorb(std::unique_ptr<FormUndoStep> later) = 0;
};
