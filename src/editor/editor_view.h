#pragma once

#include "model/editor_mode.h"
#include "model/file_kind.h"

#include <QWidget>

#include <optional>

class CapsuleButton;
class ClaudeFormEditor;
class EditorState;
class FloatingAddButton;
class QAction;
class QLabel;
class QStackedWidget;
class RawTextEditor;
class SkillFormEditor;
class ViewFlags;

// The editor pane: the open file's kind, the Raw/Form switch, the inspector
// button, and the raw editor or a form editor. It keeps no document state of
// its own: the text lives in EditorState, the widgets only show it.
class EditorView : public QWidget {
    Q_OBJECT
public:
    enum class Body { raw, claudeForm, skillForm };
    // A form only for a memory file or a skill in form mode, else the raw editor.
    static Body bodyFor(EditorMode mode, bool canUseFormMode, std::optional<FileKind> kind);

    EditorView(EditorState* state, ViewFlags* flags, QWidget* parent = nullptr);

    // Toggles showInspector (Ctrl+I). The main window puts the same action in its
    // View menu, so the shortcut lives in one place.
    QAction* inspectorAction() const { return m_inspectorAction; }
    // Without a snippets panel the floating add button is not shown.
    void setSnippetsAvailable(bool available);

    // A click on the Raw or Form button: the current mode does nothing; Form
    // parses the text into its form model first.
    void chooseMode(EditorMode mode);

    // "Open Folder...": each chosen folder becomes a project, in the panel's order.
    void openFolders();

    // One undo history for the open document, kept by the raw editor's text
    // document: form edits reach it as they write the buffer, so undo and
    // redo work the same in either mode and switching loses nothing. While a
    // form shows, Ctrl+Z in its fields runs this history, not the field's own.
    void undo();
    void redo();
    // Whether undo with the focus on `focus` means the document's history:
    // the focus is in this pane, or on no text control at all.
    bool ownsHistoryOf(const QWidget* focus) const;

    // Whether `widget` is the raw editor or lies in a form: where the text
    // is edited, and where the focus goes back to from the snippets panel.
    bool holdsText(const QWidget* widget) const;

    bool showsEmptyState() const;
    Body currentBody() const { return m_body; }
    RawTextEditor* rawEditor() const { return m_raw; }
    ClaudeFormEditor* claudeFormEditor() const { return m_claudeForm; }
    SkillFormEditor* skillFormEditor() const { return m_skillForm; }
    FloatingAddButton* addButton() const { return m_addButton; }
    CapsuleButton* modeButton(EditorMode mode) const;
    CapsuleButton* inspectorButton() const { return m_inspectorButton; }
    QWidget* modeSwitch() const { return m_modeSwitch; }
    QString kindText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildEmptyState();
    QWidget* buildToolbar();
    void refresh();
    void refreshToolbar();
    void refreshBody();
    void syncRawEditor();
    void scheduleRawSync();
    bool catchFormUndoKeys(QObject* watched, QEvent* event);
    void runHistory(bool undo);
    void applySettings();
    void placeAddButton();

    EditorState* m_state = nullptr;
    ViewFlags* m_flags = nullptr;
    QAction* m_inspectorAction = nullptr;

    QStackedWidget* m_root = nullptr;
    QWidget* m_emptyState = nullptr;
    QWidget* m_editorPage = nullptr;
    QLabel* m_kindIcon = nullptr;
    QLabel* m_kindLabel = nullptr;
    QWidget* m_modeSwitch = nullptr;
    CapsuleButton* m_rawButton = nullptr;
    CapsuleButton* m_formButton = nullptr;
    CapsuleButton* m_inspectorButton = nullptr;
    QWidget* m_bodyHost = nullptr;
    QStackedWidget* m_bodies = nullptr;
    RawTextEditor* m_raw = nullptr;
    ClaudeFormEditor* m_claudeForm = nullptr;
    SkillFormEditor* m_skillForm = nullptr;
    FloatingAddButton* m_addButton = nullptr;

    Body m_body = Body::raw;
    bool m_rawStale = true;
    bool m_snippetsAvailable = true;
    bool m_newDocument = true;
    bool m_movingCaret = false;
    bool m_rawSyncScheduled = false;
    bool m_caretStale = false;
};
