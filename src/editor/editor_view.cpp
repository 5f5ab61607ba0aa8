#include "editor/editor_view.h"

#include "model/editor_state.h"

#include <QAction>

EditorView::EditorView(EditorState* state, QWidget* parent) : QWidget(parent), m_state(state)
{
    m_inspectorAction = new QAction(tr("Toggle Inspector"), this);
    m_inspectorAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    connect(m_inspectorAction, &QAction::triggered, this,
            [this] { m_state->setShowInspector(!m_state->showInspector()); });
    addAction(m_inspectorAction);
}
