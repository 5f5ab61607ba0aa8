#include "editor/form_editor.h"

#include "editor/form_undo_step.h"
#include "editor/raw_text_editor.h"
#include "workspace/editor_state.h"

#include <QKeyEvent>
#include <QVBoxLayout>

FormEditor::FormEditor(EditorState* state, void (EditorState::*writeForm)(), QWidget* parent)
    : QScrollArea(parent)
    , m_state(state)
    , m_writeForm(writeForm) {
    // The fields inside take the focus; the page itself is scrolled to them.
    setFocusPolicy(Qt::NoFocus);
    connect(m_state, &EditorState::editorContentChanged, this, &FormEditor::onContentChanged);
}

void FormEditor::setActive(bool active) {
    m_active = active;
}

QVBoxLayout* FormEditor::makePage(int spacing) {
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* page = new QWidget;
    page->setBackgroundRole(QPalette::Base);
    page->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(spacing);
    return layout;
}

void FormEditor::keyPressEvent(QKeyEvent* event) {
    // The fields leave Ctrl+Tab unused, and it comes up to the form.
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tab && event->modifiers().testFlag(Qt::ControlModifier)) {
        const bool back =
            event->key() == Qt::Key_Backtab || event->modifiers().testFlag(Qt::ShiftModifier);
        focusNextPrevChild(!back);
        event->accept();
        return;
    }
    QScrollArea::keyPressEvent(event);
}

void FormEditor::writeBack(const QString& typingKey, std::unique_ptr<FormUndoStep> step) {
    m_writing = true;
    (m_state->*m_writeForm)();
    m_writing = false;
    if (m_history)
        m_history->recordFormEdit(m_state->editorContent(), typingKey, std::move(step));
}

void FormEditor::readBack() {
    m_state->syncFormFromContent();
}

void FormEditor::beginHistoryStep() {
    m_inHistory = true;
    m_stepRan = false;
    m_textChangedInStep = false;
    if (m_active && hasModel())
        historyStepStarting();
}

void FormEditor::endHistoryStep() {
    m_inHistory = false;
    if (!m_active || !hasModel())
        return;
    // A step the form recorded has brought its model back already; any other
    // change of the text is read as it now stands.
    if (m_textChangedInStep && !m_stepRan)
        readBack();
    if (m_textChangedInStep || m_stepRan)
        historyStepDone();
}

void FormEditor::onContentChanged() {
    // Text changed by someone else while the form shows: read it back, so the
    // next form edit cannot overwrite it.
    if (m_writing || !m_active || !hasModel())
        return;
    if (m_inHistory) {
        m_textChangedInStep = true;
        return;
    }
    readBack();
}
