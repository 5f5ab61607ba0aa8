#include "editor/form_editor.h"

#include "workspace/editor_state.h"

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

void FormEditor::writeBack() {
    m_writing = true;
    (m_state->*m_writeForm)();
    m_writing = false;
}

void FormEditor::onContentChanged() {
    // Text changed by someone else while the form shows: read it back, so the
    // next form edit cannot overwrite it.
    if (m_writing || !m_active || !hasModel())
        return;
    m_state->syncFormFromContent();
}
