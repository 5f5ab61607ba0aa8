#pragma once

#include "library/skill_library.h"
#include "model/claude_form_model.h"
#include "model/cli_tool.h"
#include "model/editor_mode.h"
#include "model/file_item.h"
#include "model/project.h"
#include "model/skill_form_model.h"
#include "platform/file_reads.h"
#include "platform/settings_store.h"
#include "snippets/claude_snippet.h"
#include "snippets/skill_snippet.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUuid>

#include <memory>
#include <optional>

struct ClaudeTemplateSection;

// The observable state of one main window: the projects and their trees, the
// open document, the editing mode with its form models, and the skill library.
// What the window shows around them lives in its ViewFlags. Every setter
// compares first and emits its `...Changed` signal only on a real change; the
// two form-model setters emit on every assignment. Main thread only.
class EditorState : public QObject {
    Q_OBJECT
public:
    // Runs the start-up sequence: the skill library, the saved projects, the
    // ~/.claude fallback project.
    explicit EditorState(QObject* parent = nullptr);
    ~EditorState() override;

    // --- stored properties -------------------------------------------------
    const QList<Project>& projects() const { return m_projects; }
    const QHash<QUuid, QList<FileItem>>& projectFileItems() const { return m_projectFileItems; }
    // The tree of one project; empty when it has none.
    QList<FileItem> fileItems(const QUuid& projectId) const {
        return m_projectFileItems.value(projectId);
    }
    const std::optional<FileItem>& selectedFile() const { return m_selectedFile; }
    const QSet<QUuid>& collapsedFolders() const { return m_collapsedFolders; }
    const std::optional<Project>& activeProject() const { return m_activeProject; }
    // The open file's text. A byte-order mark the file starts with is not part
    // of it: saveFile writes the mark back in front.
    const QString& editorContent() const { return m_editorContent; }
    bool hasUnsavedChanges() const { return m_hasUnsavedChanges; }
    const QString& originalContent() const { return m_originalContent; }
    const QString& searchText() const { return m_searchText; }
    EditorMode editorMode() const { return m_editorMode; }
    std::shared_ptr<SkillFormModel> skillFormModel() const { return m_skillFormModel; }
    std::shared_ptr<ClaudeFormModel> claudeFormModel() const { return m_claudeFormModel; }
    SkillLibrary* skillLibrary() const { return m_skillLibrary; }
    // Insertion offset in characters (graphemes) into editorContent.
    qsizetype cursorPosition() const { return m_cursorPosition; }
    // False while the open document is an error text that failed to load: it
    // is shown read-only and saveFile refuses to write it.
    bool isDocumentLoaded() const { return m_isDocumentLoaded; }

    void setProjects(const QList<Project>& projects);
    void setProjectFileItems(const QHash<QUuid, QList<FileItem>>& items);
    void setSelectedFile(const std::optional<FileItem>& file);
    void setCollapsedFolders(const QSet<QUuid>& folders);
    void setActiveProject(const std::optional<Project>& project);
    void setEditorContent(const QString& content);
    void setHasUnsavedChanges(bool value);
    void setOriginalContent(const QString& content);
    void setSearchText(const QString& text);
    void setEditorMode(EditorMode mode);
    void setSkillFormModel(std::shared_ptr<SkillFormModel> model);
    void setClaudeFormModel(std::shared_ptr<ClaudeFormModel> model);
    void setCursorPosition(qsizetype position);

    // --- projects --------------------------------------------------------------
    // A folder that is already a project, however it is spelled or linked to,
    // adds nothing: its project becomes the active one instead.
    void addProject(const QUrl& folder);
    void removeProject(const Project& project);
    void saveProjects();
    // What could not be stored (another copy held the settings file, or it
    // could not be written), as the user knows it ("the project list"); none
    // when everything is stored.
    QStringList whatWaits() const;
    // Stores it, as the window closes: why it still cannot be, or nothing when
    // all is stored.
    std::optional<QString> storeWhatWaits();
    bool restoreFolderAccess(Project& project);
    // The project actions target: the active one, else the one holding
    // `targetFolder` (the folder a sidebar "Create ..." entry was chosen on),
    // else the open file's, else the first.
    std::optional<Project>
    currentProject(const std::optional<QUrl>& targetFolder = std::nullopt) const;
    std::optional<Project> projectForSelectedFile() const;
    void toggleActiveProject(const Project& project);
    bool isActiveProject(const Project& project) const;
    QString windowTitle() const;

    // --- file trees --------------------------------------------------------------
    void loadFileTree(const Project& project);
    void refreshAllFileTrees();
    void toggleFolder(const QUuid& folderId);

    // --- the open document -------------------------------------------------------
    // Whether `item` is the open file, by path (ids change at every scan).
    bool isSelectedFile(const FileItem& item) const;
    // Opens `item`, or closes it when it is the open file already (a second click).
    void selectFile(const FileItem& item);
    // Opens `item` whether or not it is the open file: choosing the open file
    // again this way reloads it from the disk. Asks nothing; callers ask the
    // unsaved-changes question first.
    void openFile(const FileItem& item);
    void resetFormState();
    void loadFile(const FileItem& item);
    // What saveFile does when another program changed the file since it was
    // loaded or last saved: refuse (the caller asks the user first), or
    // overwrite that change because the user said so.
    enum class DiskChange { refuse, overwrite };
    // Writes the buffer atomically; false (with "Error saving file: ..."
    // printed and operationFailed emitted) when nothing could be written, the
    // document did not load, or the file changed on disk and `onDiskChange` is
    // `refuse`.
    bool saveFile(DiskChange onDiskChange = DiskChange::refuse);
    // Whether the open file changed or vanished on disk since it was loaded or
    // last saved. Only asked at save time: nothing watches the file.
    bool hasChangedOnDisk() const;
    void updateContent(const QString& text);
    bool deleteFile(const FileItem& item);
    void insertSnippet(const ClaudeSnippet& snippet);
    void insertSection(const ClaudeTemplateSection& section);
    void insertSkillSnippet(const SkillSnippet& snippet);
    void insertText(const QString& text);
    // Replaces the whole buffer with a template (written with "\n"; it takes the
    // document's line ending) and puts the insertion point after it. Refused,
    // like the inserts, while the open document failed to load.
    void replaceContent(const QString& text);
    // The folder an instruction file for `tool` goes into: `folder`, else the
    // current project's, else the home folder, with ".github" for Copilot.
    // Empty when the folder is not a local one.
    QString instructionFileFolder(CLITool tool, const std::optional<QUrl>& folder) const;
    // Writes the tool's instruction file, then rescans and opens it. On failure
    // prints the line, and either hands its reason to `error` for the caller to
    // show or, without `error`, announces it through operationFailed.
    bool createFile(CLITool tool, const QString& content,
                    const std::optional<QUrl>& folder = std::nullopt, QString* error = nullptr);
    bool canUseFormMode() const;
    void syncFormFromContent();
    void syncContentFromClaudeForm();
    void syncContentFromSkillForm();

    // --- library rule actions ------------------------------------------------------
    // The skill library's rule operations, with the open document kept in step
    // with the disk: a rename carries the document, edits and all, to the new
    // name; a removal closes it; a replacement reopens it from the new copy, or
    // closes it when its path is gone. Nothing is saved to a path that the
    // action took away. Callers ask the unsaved-changes question first when
    // ruleActionTakesOpenFile says the buffer would be dropped.
    enum class RuleAction { removeFromProject, deleteFromLibrary, deleteFromAllProjects, replace };
    bool ruleActionTakesOpenFile(RuleAction action, const SkillLibrary::ProjectRule& rule,
                                 const std::optional<Project>& project) const;
    SkillLibraryResult toggleRule(const SkillLibrary::ProjectRule& rule, const Project& project);
    SkillLibraryResult deleteRule(const SkillLibrary::ProjectRule& rule, const Project& project);
    SkillLibraryResult deleteRuleFromLibrary(const SkillLibrary::ProjectRule& rule);
    SkillLibraryResult deleteRuleFromAllProjects(const SkillLibrary::ProjectRule& rule);
    SkillLibraryResult copyRuleToProject(const SkillLibrary::ProjectRule& rule,
                                         const Project& project, bool replace);

signals:
    void projectsChanged();
    void projectFileItemsChanged();
    void selectedFileChanged();
    void collapsedFoldersChanged();
    void activeProjectChanged();
    void editorContentChanged();
    void hasUnsavedChangesChanged();
    void originalContentChanged();
    void searchTextChanged();
    void editorModeChanged();
    void skillFormModelChanged();
    void claudeFormModelChanged();
    void cursorPositionChanged();
    void isDocumentLoadedChanged();
    // A save, create or delete failed, or the project list did not reach the
    // settings store; the line "<summary>: <reason>" was printed.
    void operationFailed(const QString& summary, const QString& reason);
    // What waited for another copy to let go of the settings file was stored
    // (whatWaits tells what, if anything, still waits).
    void storedWhatWaited();

private:
    // Every stored property's setter: store and notify only on a real change.
    template <typename T> void assign(T& field, const T& value, void (EditorState::*changed)()) {
        if (field == value)
            return;
        field = value;
        emit(this->*changed)();
    }

    // The stored project list, as read before anything else is written to
    // the settings file: kept aside there first when its form is not the
    // app's (see SettingsStore::readOrKeepAside).
    struct StoredProjects {
        std::optional<QList<Project>> projects;
        QStringList leftOut; // the entries that could not be read
    };
    StoredProjects readStoredProjects();
    void loadProjects(const StoredProjects& stored);
    // Stores `projects` under "savedProjects", applied as this window's own
    // change to what another running copy may have stored meanwhile.
    void storeProjectList(const QList<Project>& projects);
    void setIsDocumentLoaded(bool value);
    // Nothing open: no selection, an empty clean buffer.
    void closeDocument();
    void insertAtCursor(const QString& text);
    void applyRenderedForm(const QString& text);
    void reportFailure(const QString& summary, const QString& reason);
    // What the rule action removes or replaces on the disk.
    QStringList pathsTakenBy(RuleAction action, const SkillLibrary::ProjectRule& rule,
                             const std::optional<Project>& project) const;
    bool isOpenFileWithin(const QStringList& paths) const;
    // After an action over `paths`: an open file that is gone closes; one that
    // is still there reloads when `reload` (it holds a new copy).
    void followTakenPaths(const QStringList& paths, bool reload);

    QList<Project> m_projects;
    QHash<QUuid, QList<FileItem>> m_projectFileItems;
    std::optional<FileItem> m_selectedFile;
    QSet<QUuid> m_collapsedFolders;
    std::optional<Project> m_activeProject;
    QString m_editorContent;
    bool m_hasUnsavedChanges = false;
    QString m_originalContent;
    QString m_searchText;
    EditorMode m_editorMode = EditorMode::raw;
    std::shared_ptr<SkillFormModel> m_skillFormModel;
    std::shared_ptr<ClaudeFormModel> m_claudeFormModel;
    SkillLibrary* m_skillLibrary = nullptr;
    qsizetype m_cursorPosition = 0;
    bool m_isDocumentLoaded = true;
    // The list as this window last read or stored it: what it changed since
    // is what a store applies to the list the file holds then.
    QList<Project> m_storedProjects;
    // The last store of the list failed: it is stored again at quit.
    bool m_projectsUnstored = false;
    // One store of the list, without a word.
    std::optional<QString> storeProjects(const QList<Project>& current);
    // True while the constructor runs.
    bool m_isStarting = true;
    // The open file as last read or written, for the change check at save time.
    std::optional<fileops::FileStamp> m_diskStamp;
    // Whether the open file starts with a byte-order mark (see editorContent).
    bool m_hasByteOrderMark = false;
};
