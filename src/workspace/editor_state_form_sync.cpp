/*
 * Keeps the editor's text and the structured form of a memory file or skill in step, parsing the
 * text into the model that matches the selected file's kind and rendering a model back to
 * markdown, which replaces the buffer only when the text actually differs.
 */
#include "workspace/editor_state.h"

// --- form sync -----------------------------------------------------------------

bool EditorState::canUseFormMode() const {
    if (!m_selectedFile || !m_isDocumentLoaded)
        return false;
    const FileKind kind = m_selectedFile->kind();
    return kind == FileKind::memoryFile || kind == FileKind::skill;
}

void EditorState::syncFormFromContent() {
    if (!m_selectedFile || !m_isDocumentLoaded)
        return;
    switch (m_selectedFile->kind()) {
    case FileKind::memoryFile:
        setClaudeFormModel(ClaudeFormModel::parse(m_editorContent));
        break;
    case FileKind::skill:
        // The skill parser is also given the original content, not just the current text.
        setSkillFormModel(SkillFormModel::parse(m_editorContent, m_originalContent));
        break;
    default:
        break;
    }
}

void EditorState::applyRenderedForm(const QString& text) {
    if (!m_isDocumentLoaded || text == m_editorContent)
        return;
    setEditorContent(text);
    // The flag is recomputed rather than set, so a form edit that brings the text back to the
    // original clears it.
    setHasUnsavedChanges(text != m_originalContent);
}

void EditorState::syncContentFromClaudeForm() {
    if (m_claudeFormModel)
        applyRenderedForm(m_claudeFormModel->toMarkdown());
}

void EditorState::syncContentFromSkillForm() {
    if (m_skillFormModel)
        applyRenderedForm(m_skillFormModel->toMarkdown());
}
