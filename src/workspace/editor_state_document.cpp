#include "workspace/editor_state.h"

#include "platform/file_names.h"
#include "platform/file_reads.h"
#include "platform/file_tree.h"
#include "platform/file_writes.h"
#include "platform/output.h"
#include "platform/text.h"
#include "snippets/claude_snippet.h"
#include "snippets/claude_template_section.h"
#include "snippets/skill_snippet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

// --- the open document ------------------------------------------------------------

bool EditorState::isSelectedFile(const FileItem& item) const {
    return m_selectedFile &&
           QDir::cleanPath(m_selectedFile->path()) == QDir::cleanPath(item.path());
}

void EditorState::closeDocument() {
    m_diskStamp.reset();
    m_hasByteOrderMark = false;
    setSelectedFile(std::nullopt);
    setEditorContent(QString());
    setOriginalContent(QString());
    setHasUnsavedChanges(false);
    setIsDocumentLoaded(true);
}

void EditorState::openFile(const FileItem& item) {
    resetFormState();
    setSelectedFile(item);
    loadFile(item);
}

void EditorState::selectFile(const FileItem& item) {
    if (item.isDirectory)
        return;
    if (isSelectedFile(item)) {
        closeDocument();
        return;
    }
    openFile(item);
}

void EditorState::resetFormState() {
    setEditorMode(EditorMode::raw);
    setSkillFormModel(nullptr);
    setClaudeFormModel(nullptr);
}

void EditorState::loadFile(const FileItem& item) {
    QString error;
    fileops::FileStamp stamp;
    const auto text = fileops::readTextFile(item.path(), &error, fileops::maxTextFileSize, &stamp);
    m_diskStamp.reset();
    if (text) {
        m_diskStamp = stamp;
        // The mark belongs to the file, not to its text: edited, it would end
        // up after whatever the user types at the top.
        const QStringView unmarked = textutil::withoutByteOrderMark(*text);
        m_hasByteOrderMark = unmarked.size() != text->size();
        const QString content = m_hasByteOrderMark ? unmarked.toString() : *text;
        setEditorContent(content);
        setOriginalContent(content);
        setHasUnsavedChanges(false);
        setIsDocumentLoaded(true);
        return;
    }
    m_hasByteOrderMark = false;
    setEditorContent(QStringLiteral("Error loading file: ") + error);
    setOriginalContent(QString());
    setHasUnsavedChanges(false);
    setIsDocumentLoaded(false);
}

bool EditorState::saveFile(DiskChange onDiskChange) {
    if (!m_selectedFile)
        return false;
    const QString summary = QStringLiteral("Error saving file");
    // The buffer holds an error text, not the file: writing it would destroy the file.
    if (!m_isDocumentLoaded) {
        reportFailure(summary, QStringLiteral("“%1” did not load, so it was not saved.")
                                   .arg(textutil::shownName(m_selectedFile->name)));
        return false;
    }
    // Assistants write these files while they are open; their change is not
    // overwritten unless the user chose to.
    if (onDiskChange == DiskChange::refuse && hasChangedOnDisk()) {
        reportFailure(summary,
                      QStringLiteral("“%1” has changed on disk since it was opened, so it was "
                                     "not saved.")
                          .arg(textutil::shownName(m_selectedFile->name)));
        return false;
    }
    QString error;
    const QByteArray bytes =
        (m_hasByteOrderMark ? QByteArrayLiteral("\xEF\xBB\xBF") : QByteArray()) +
        m_editorContent.toUtf8();
    if (!fileops::writeFileAtomically(m_selectedFile->path(), bytes, &error)) {
        reportFailure(summary, error);
        return false;
    }
    m_diskStamp = fileops::stampOf(m_selectedFile->path(), bytes);
    setOriginalContent(m_editorContent);
    setHasUnsavedChanges(false);
    // A saved skill or rule shows its new name and description in the library.
    m_skillLibrary->fileSaved(m_selectedFile->path());
    return true;
}

bool EditorState::hasChangedOnDisk() const {
    return m_selectedFile && m_isDocumentLoaded && m_diskStamp &&
           fileops::hasChangedSince(m_selectedFile->path(), *m_diskStamp);
}

void EditorState::updateContent(const QString& text) {
    // An error text stands in for a file that did not load; it is not edited.
    if (!m_isDocumentLoaded)
        return;
    setEditorContent(text);
    setHasUnsavedChanges(text != m_originalContent);
}

void EditorState::insertAtCursor(const QString& lfText) {
    if (!m_isDocumentLoaded)
        return;
    const qsizetype position = std::min(m_cursorPosition, textutil::graphemeCount(m_editorContent));
    const qsizetype at = textutil::graphemeToUtf16(m_editorContent, position);
    // A block of several lines stands on lines of its own: it is not glued to
    // the text before the caret on its line, nor to the text after it. A
    // one-line piece goes exactly at the caret.
    QString block = lfText;
    if (textutil::lineCount(textutil::trimmedNewlines(lfText)) > 1) {
        if (at > 0 && !textutil::isNewline(m_editorContent.at(at - 1)) &&
            !textutil::isNewline(lfText.front()))
            block.prepend(u'\n');
        if (at < m_editorContent.size() && !textutil::isNewline(m_editorContent.at(at)) &&
            !textutil::isNewline(lfText.back()))
            block.append(u'\n');
    }
    // Catalogue texts use "\n"; inserted into a CR LF file they take its breaks.
    const QString text =
        textutil::withLineEnding(block, textutil::dominantLineEnding(m_editorContent));
    QString content = m_editorContent;
    content.insert(at, text);
    updateContent(content);
    setCursorPosition(position + textutil::graphemeCount(text));
}

void EditorState::insertSnippet(const ClaudeSnippet& snippet) {
    insertAtCursor(snippet.content);
}

void EditorState::insertSection(const ClaudeTemplateSection& section) {
    insertAtCursor(section.content + QStringLiteral("\n\n"));
}

void EditorState::insertSkillSnippet(const SkillSnippet& snippet) {
    insertAtCursor(snippet.content);
}

void EditorState::insertText(const QString& text) {
    insertAtCursor(text);
}

void EditorState::replaceContent(const QString& lfText) {
    if (!m_isDocumentLoaded)
        return;
    const QString text =
        textutil::withLineEnding(lfText, textutil::dominantLineEnding(m_editorContent));
    updateContent(text);
    setCursorPosition(textutil::graphemeCount(text));
}

bool EditorState::deleteFile(const FileItem& item) {
    if (item.isDirectory)
        return false;
    // Unlinks a file or a link; a folder that now stands at a file's path is
    // refused rather than removed with everything in it.
    QFile file(item.path());
    if (!file.remove()) {
        reportFailure(QStringLiteral("Error deleting file"),
                      QStringLiteral("“%1” couldn’t be removed: %2")
                          .arg(textutil::shownName(item.name), file.errorString()));
        return false;
    }
    if (isSelectedFile(item))
        closeDocument();
    refreshAllFileTrees();
    return true;
}

QString EditorState::instructionFileFolder(CLITool tool, const std::optional<QUrl>& folder) const {
    QString folderPath;
    if (folder)
        folderPath = folder->toLocalFile();
    else if (const auto project = currentProject())
        folderPath = project->path();
    else
        folderPath = QDir::homePath();
    if (folderPath.isEmpty())
        return {};
    if (cliToolUsesGithubFolder(tool))
        folderPath = QDir(folderPath).filePath(QStringLiteral(".github"));
    return folderPath;
}

bool EditorState::createFile(CLITool tool, const QString& content,
                             const std::optional<QUrl>& folder, QString* error) {
    const QString fileName = cliToolFileName(tool);
    const QString folderPath = instructionFileFolder(tool, folder);
    const auto fail = [&](const QString& reason) {
        const QString summary = QStringLiteral("Error creating %1").arg(fileName);
        // A caller that takes the reason shows it in its own words; announcing
        // it as well would put two alerts in front of the user.
        if (error) {
            output::printLine(summary + QStringLiteral(": ") + reason);
            *error = reason;
        } else {
            reportFailure(summary, reason);
        }
        return false;
    };
    if (folderPath.isEmpty())
        return fail(QStringLiteral("the folder is not a local folder."));
    if (!QFileInfo::exists(folderPath))
        fileops::makeFolders(folderPath, nullptr); // a failure shows in the write below

    const QString path = QDir(folderPath).filePath(fileName);
    if (fileops::isFolder(path) && !fileops::isSymLink(path))
        return fail(QStringLiteral("“%1” is a folder; it was not replaced.").arg(fileName));
    QString reason;
    // What stands at the path is replaced: a link there must not carry the
    // new file's text to wherever it points.
    if (!fileops::replaceTextAtomically(path, content, &reason))
        return fail(reason);
    refreshAllFileTrees();
    // Opened even when it is the open file: the new text replaces the buffer.
    openFile(FileItem::make(path));
    return true;
}
