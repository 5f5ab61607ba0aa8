#pragma once

#include <QWidget>

class EditorState;
class QAction;

// The editor pane: the open file's kind, the Raw/Form switch, the inspector
// button, and the raw editor or a form editor.
class EditorView : public QWidget {
    Q_OBJECT
public:
    explicit EditorView(EditorState* state, QWidget* parent = nullptr);

    // Toggles showInspector (Ctrl+I). The main window puts the same action in its
    // View menu, so the shortcut lives in one place.
    QAction* inspectorAction() const { return m_inspectorAction; }

private:
    EditorState* m_state = nullptr;
    QAction* m_inspectorAction = nullptr;
};
