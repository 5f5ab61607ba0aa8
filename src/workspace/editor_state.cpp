#include "workspace/editor_state.h"

#include "library/skill_library.h"
#include "library/skill_library_support.h"
#include "model/file_tree_scanner.h"
#include "platform/file_ops.h"
#include "platform/folder_access.h"
#include "platform/output.h"
#include "platform/settings_store.h"
#include "platform/text.h"
#include "snippets/claude_snippet.h"
#include "snippets/claude_template_section.h"
#include "snippets/skill_snippet.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString savingProjectsFailed = QStringLiteral("Error saving projects");

// Whether the user has a ~/.claude of their own. The skill library creates an
// empty ~/.claude/skills at the first start; that alone must not count, or the
// second start would add a project the user never had.
bool userHasClaudeFolder() {
    const QDir folder(skilllibrary::personalClaudeFolder());
    if (!folder.exists())
        return false;
    const QStringList entries =
        folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    if (entries != QStringList{QStringLiteral("skills")})
        return !entries.isEmpty();
    return !QDir(folder.filePath(QStringLiteral("skills")))
                .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

QString lastPathComponent(const QUrl& url) {
    return QFileInfo(QDir::cleanPath(url.toLocalFile())).fileName();
}

// Why the folder at `path` cannot be a project when a name on its path is not
// valid UTF-8. Such a name comes with U+FFFD in place of its bad bytes, and
// that path leads nowhere, or to another folder.
std::optional<QString> undecodableFolderReason(const QString& path) {
    const std::optional<QString> bad = fileops::undecodableComponent(path);
    if (!bad)
        return std::nullopt;
    const QString name = lastPathComponent(QUrl::fromLocalFile(path));
    if (*bad == name)
        return QStringLiteral("The name of the folder “%1” is not valid UTF-8, so Quillmere "
                              "cannot open it. Rename the folder and add it again.")
            .arg(name);
    return QStringLiteral("The name of the folder “%1” on the way to “%2” is not valid UTF-8, "
                          "so Quillmere cannot open it. Rename that folder and add “%2” again.")
        .arg(*bad, name);
}

} // namespace

EditorState::EditorState(QObject* parent)
    : QObject(parent) {
    // The library may create ~/.claude/skills; the fallback project below must
    // only be offered when the user already had a ~/.claude.
    const bool hadClaudeFolder = userHasClaudeFolder();

    m_skillLibrary = new SkillLibrary(this);
    // The installed skills are part of what the projects hold.
    connect(m_skillLibrary, &SkillLibrary::persistedStateSaveFailed, this,
            [this](const QString& reason) { reportFailure(savingProjectsFailed, reason); });
    m_skillLibrary->loadPersistedState();
    m_skillLibrary->loadPersonalSkills();

    loadProjects();

    if (m_projects.isEmpty() && hadClaudeFolder &&
        QFileInfo::exists(skilllibrary::personalClaudeFolder()))
        addProject(QUrl::fromLocalFile(skilllibrary::personalClaudeFolder()));

    m_skillLibrary->setAllProjects(m_projects);
    m_isStarting = false;
}

EditorState::~EditorState() = default;

// --- stored properties ------------------------------------------------------------

void EditorState::setProjects(const QList<Project>& projects) {
    assign(m_projects, projects, &EditorState::projectsChanged);
}

void EditorState::setProjectFileItems(const QHash<QUuid, QList<FileItem>>& items) {
    assign(m_projectFileItems, items, &EditorState::projectFileItemsChanged);
}

void EditorState::setSelectedFile(const std::optional<FileItem>& file) {
    assign(m_selectedFile, file, &EditorState::selectedFileChanged);
}

void EditorState::setCollapsedFolders(const QSet<QUuid>& folders) {
    assign(m_collapsedFolders, folders, &EditorState::collapsedFoldersChanged);
}

void EditorState::setActiveProject(const std::optional<Project>& project) {
    assign(m_activeProject, project, &EditorState::activeProjectChanged);
}

void EditorState::setEditorContent(const QString& content) {
    assign(m_editorContent, content, &EditorState::editorContentChanged);
}

void EditorState::setHasUnsavedChanges(bool value) {
    assign(m_hasUnsavedChanges, value, &EditorState::hasUnsavedChangesChanged);
}

void EditorState::setOriginalContent(const QString& content) {
    assign(m_originalContent, content, &EditorState::originalContentChanged);
}

void EditorState::setSearchText(const QString& text) {
    assign(m_searchText, text, &EditorState::searchTextChanged);
}

void EditorState::setEditorMode(EditorMode mode) {
    assign(m_editorMode, mode, &EditorState::editorModeChanged);
}

void EditorState::setSkillFormModel(std::shared_ptr<SkillFormModel> model) {
    m_skillFormModel = std::move(model);
    emit skillFormModelChanged();
}

void EditorState::setClaudeFormModel(std::shared_ptr<ClaudeFormModel> model) {
    m_claudeFormModel = std::move(model);
    emit claudeFormModelChanged();
}

void EditorState::setCursorPosition(qsizetype position) {
    assign(m_cursorPosition, std::max<qsizetype>(position, 0), &EditorState::cursorPositionChanged);
}

void EditorState::setIsDocumentLoaded(bool value) {
    assign(m_isDocumentLoaded, value, &EditorState::isDocumentLoadedChanged);
}

// --- projects -----------------------------------------------------------------------

void EditorState::loadProjects() {
    const auto bytes = SettingsStore::instance().data(settingskeys::savedProjects);
    if (!bytes)
        return;
    QStringList leftOut;
    QString unreadable;
    const auto decoded = Project::decodeList(*bytes, &leftOut, &unreadable);
    if (!decoded) {
        output::printLine(QStringLiteral("Could not read the saved projects: %1").arg(unreadable));
        // None of its projects was read: the value is kept aside before a
        // new list is stored under its key.
        m_unreadProjectList = *bytes;
        setAsideUnreadProjectList();
        return;
    }
    for (const QString& line : std::as_const(leftOut))
        output::printLine(
            QStringLiteral("Could not read %1 - user may need to re-add it").arg(line));

    // Two entries with one id would be removed together, and one folder
    // stored many times, under any spelling or through a link, would load as
    // many projects: the first entry of each id and of each folder stays.
    QList<Project> unique;
    QSet<QUuid> ids;
    QSet<QString> folders;
    for (const Project& project : *decoded) {
        const QString folder = skilllibrary::canonicalPath(project.path());
        if (ids.contains(project.id) || folders.contains(folder))
            continue;
        ids.insert(project.id);
        folders.insert(folder);
        unique.append(project);
    }
    const bool droppedDuplicates = unique.size() != decoded->size();

    // A bookmark may lead a project to a folder that another one already has.
    QSet<QString> loadedFolders;
    for (Project project : unique) {
        const Project::AccessOutcome outcome = project.restoreFolderAccessOutcome();
        if (outcome == Project::AccessOutcome::failed ||
            outcome == Project::AccessOutcome::denied) {
            output::printLine(
                QStringLiteral("Could not restore access to %1 - user may need to re-add it")
                    .arg(project.displayName()));
            continue;
        }
        if (!QFileInfo::exists(project.path())) {
            // Stored before such folders were refused: it cannot come back,
            // and the user learns why.
            if (const std::optional<QString> reason = undecodableFolderReason(project.path()))
                output::printLine(
                    QStringLiteral("Could not restore %1: %2").arg(project.displayName(), *reason));
            continue;
        }
        const QString folder = skilllibrary::canonicalPath(project.path());
        if (loadedFolders.contains(folder)) {
            project.stopAccess();
            continue;
        }
        loadedFolders.insert(folder);
        m_projects.append(project);
        emit projectsChanged();
        loadFileTree(project);
        m_skillLibrary->scanProjectRules(project);
    }

    if (!m_projects.isEmpty()) {
        saveProjects();
    } else if (droppedDuplicates) {
        // Every project is away (an unplugged disk keeps its entries), but the
        // duplicates go all the same.
        if (const std::optional<QString> error = SettingsStore::instance().setData(
                settingskeys::savedProjects, Project::encodeList(unique)))
            reportFailure(savingProjectsFailed, *error);
    }
    m_skillLibrary->setAllProjects(m_projects);
}

void EditorState::addProject(const QUrl& folder) {
    // Anything but a local folder would scan and store an empty path.
    if (!folder.isLocalFile() || folder.toLocalFile().isEmpty())
        return;
    // Such a project would show nothing and be gone at the next start.
    if (const std::optional<QString> reason = undecodableFolderReason(folder.toLocalFile())) {
        reportFailure(QStringLiteral("Error adding project"), *reason);
        return;
    }
    // One folder, one project: "/x/app/", "/x/app" and a link to it are the
    // same folder, and a second project would list its files twice.
    const QString canonical = skilllibrary::canonicalPath(folder.toLocalFile());
    for (const Project& project : std::as_const(m_projects)) {
        if (project.url == folder || skilllibrary::canonicalPath(project.path()) == canonical) {
            setActiveProject(project);
            return;
        }
    }

    Project project;
    project.id = QUuid::createUuid();
    project.url = folder;
    project.isExpanded = true;
    project.dateAdded = QDateTime::currentDateTimeUtc();

    QString error;
    project.bookmarkData = folderaccess::makeBookmark(folder.toLocalFile(), &error);
    if (!project.bookmarkData) {
        output::printLine(QStringLiteral("Warning: Could not create bookmark for %1: %2")
                              .arg(lastPathComponent(folder), error));
    }
    restoreFolderAccess(project);

    m_projects.append(project);
    emit projectsChanged();
    loadFileTree(project);
    saveProjects();
    m_skillLibrary->scanProjectRules(project);
    m_skillLibrary->setAllProjects(m_projects);
}

void EditorState::removeProject(const Project& project) {
    for (Project& candidate : m_projects) {
        if (candidate.id != project.id)
            continue;
        candidate.stopAccess();
        break;
    }
    m_projects.removeIf([&project](const Project& p) { return p.id == project.id; });
    emit projectsChanged();

    m_projectFileItems.remove(project.id);
    emit projectFileItemsChanged();

    if (m_selectedFile && fileops::isSameOrInside(m_selectedFile->path(), project.path()))
        closeDocument();

    // A removed project must not stay the target of every action.
    if (m_activeProject && m_activeProject->id == project.id)
        setActiveProject(std::nullopt);

    saveProjects();
    m_skillLibrary->setAllProjects(m_projects);
}

void EditorState::saveProjects() {
    if (!setAsideUnreadProjectList())
        return;
    if (const std::optional<QString> error = SettingsStore::instance().setData(
            settingskeys::savedProjects, Project::encodeList(m_projects)))
        reportFailure(savingProjectsFailed, *error);
}

bool EditorState::setAsideUnreadProjectList() {
    if (!m_unreadProjectList)
        return true;
    SettingsStore& store = SettingsStore::instance();
    // An earlier list set aside is kept too: the first key that is free, or
    // that holds this very list already, takes it.
    for (int n = 1;; ++n) {
        const QString key =
            settingskeys::unreadableSavedProjects + (n > 1 ? QString::number(n) : QString());
        const std::optional<QByteArray> held = store.data(key);
        if (held && held != m_unreadProjectList)
            continue;
        if (!held) {
            if (const std::optional<QString> error = store.setData(key, *m_unreadProjectList)) {
                reportFailure(savingProjectsFailed,
                              QStringLiteral("The saved projects could not be read, nor kept "
                                             "aside, so they were not replaced: %1")
                                  .arg(*error));
                return false;
            }
        }
        output::printLine(
            QStringLiteral("The saved projects that could not be read are kept as “%1” in %2")
                .arg(key, store.fileName()));
        m_unreadProjectList.reset();
        return true;
    }
}

bool EditorState::restoreFolderAccess(Project& project) {
    return project.restoreFolderAccess();
}

std::optional<Project> EditorState::currentProject(const std::optional<QUrl>& targetFolder) const {
    if (m_activeProject)
        return m_activeProject;
    if (targetFolder) {
        const QString folder = targetFolder->toLocalFile();
        for (const Project& project : m_projects) {
            if (fileops::isSameOrInside(folder, project.path()))
                return project;
        }
    }
    if (auto project = projectForSelectedFile())
        return project;
    if (!m_projects.isEmpty())
        return m_projects.first();
    return std::nullopt;
}

std::optional<Project> EditorState::projectForSelectedFile() const {
    if (!m_selectedFile)
        return std::nullopt;
    const QString path = m_selectedFile->path();
    for (const Project& project : m_projects) {
        if (fileops::isSameOrInside(path, project.path()))
            return project;
    }
    return std::nullopt;
}

void EditorState::toggleActiveProject(const Project& project) {
    if (isActiveProject(project))
        setActiveProject(std::nullopt);
    else
        setActiveProject(project);
}

bool EditorState::isActiveProject(const Project& project) const {
    return m_activeProject && m_activeProject->id == project.id;
}

QString EditorState::windowTitle() const {
    return m_selectedFile ? m_selectedFile->name : QStringLiteral("No File Selected");
}

// --- file trees ---------------------------------------------------------------------

void EditorState::loadFileTree(const Project& project) {
    m_projectFileItems.insert(project.id, FileTreeScanner::scanProjectRoot(project.path()));
    emit projectFileItemsChanged();
}

void EditorState::refreshAllFileTrees() {
    const QList<Project> projects = m_projects;
    for (const Project& project : projects)
        loadFileTree(project);
}

void EditorState::toggleFolder(const QUuid& folderId) {
    if (!m_collapsedFolders.remove(folderId))
        m_collapsedFolders.insert(folderId);
    emit collapsedFoldersChanged();
}

// --- the open document ------------------------------------------------------------

bool EditorState::isSelectedFile(const FileItem& item) const {
    return m_selectedFile &&
           QDir::cleanPath(m_selectedFile->path()) == QDir::cleanPath(item.path());
}

void EditorState::reportFailure(const QString& summary, const QString& reason) {
    output::printLine(summary + QStringLiteral(": ") + reason);
    // During start-up nobody listens yet: the window hears it once it runs.
    if (m_isStarting) {
        QMetaObject::invokeMethod(
            this, [this, summary, reason] { emit operationFailed(summary, reason); },
            Qt::QueuedConnection);
        return;
    }
    emit operationFailed(summary, reason);
}

void EditorState::closeDocument() {
    m_diskStamp.reset();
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
        setEditorContent(*text);
        setOriginalContent(*text);
        setHasUnsavedChanges(false);
        setIsDocumentLoaded(true);
        return;
    }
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
        reportFailure(
            summary,
            QStringLiteral("“%1” did not load, so it was not saved.").arg(m_selectedFile->name));
        return false;
    }
    // Assistants write these files while they are open; their change is not
    // overwritten unless the user chose to.
    if (onDiskChange == DiskChange::refuse && hasChangedOnDisk()) {
        reportFailure(summary,
                      QStringLiteral("“%1” has changed on disk since it was opened, so it was "
                                     "not saved.")
                          .arg(m_selectedFile->name));
        return false;
    }
    QString error;
    const QByteArray bytes = m_editorContent.toUtf8();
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
        reportFailure(
            QStringLiteral("Error deleting file"),
            QStringLiteral("“%1” couldn’t be removed: %2").arg(item.name, file.errorString()));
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
        setSkillFormModel(SkillFormModel::parse(m_editorContent));
        break;
    default:
        break;
    }
}

void EditorState::applyRenderedForm(const QString& text) {
    if (!m_isDocumentLoaded || text == m_editorContent)
        return;
    setEditorContent(text);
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

// --- library rule actions ------------------------------------------------------

QStringList EditorState::pathsTakenBy(RuleAction action, const SkillLibrary::ProjectRule& rule,
                                      const std::optional<Project>& project) const {
    QStringList paths;
    switch (action) {
    case RuleAction::removeFromProject:
        if (project) {
            if (auto path = m_skillLibrary->ruleDeletionPath(rule, *project))
                paths.append(*path);
        }
        break;
    case RuleAction::deleteFromLibrary:
        if (auto skill = m_skillLibrary->personalCopy(rule)) {
            if (auto folder = SkillLibrary::personalSkillFolder(*skill))
                paths.append(*folder);
        }
        break;
    case RuleAction::deleteFromAllProjects:
        for (const SkillLibrary::RuleCopy& copy : m_skillLibrary->copiesToDeleteEverywhere(rule)) {
            if (!copy.path.isEmpty())
                paths.append(copy.path);
        }
        break;
    case RuleAction::replace:
        // The project's own copy of the rule, under either of its names.
        if (project) {
            const QString base = SkillLibrary::baseName(rule);
            for (const auto& other : m_skillLibrary->projectRules().value(project->id)) {
                if (other.type != rule.type || SkillLibrary::baseName(other) != base)
                    continue;
                if (auto located = m_skillLibrary->rulePaths(other, *project))
                    paths << located->entry << located->disabledFile;
                break;
            }
        }
        break;
    }
    return paths;
}

bool EditorState::isOpenFileWithin(const QStringList& paths) const {
    if (!m_selectedFile)
        return false;
    const QString open = QDir::cleanPath(m_selectedFile->path());
    return std::any_of(paths.cbegin(), paths.cend(), [&open](const QString& path) {
        return fileops::isSameOrInside(open, QDir::cleanPath(path));
    });
}

bool EditorState::ruleActionTakesOpenFile(RuleAction action, const SkillLibrary::ProjectRule& rule,
                                          const std::optional<Project>& project) const {
    return isOpenFileWithin(pathsTakenBy(action, rule, project));
}

void EditorState::followTakenPaths(const QStringList& paths, bool reload) {
    if (!isOpenFileWithin(paths))
        return;
    const FileItem open = *m_selectedFile;
    if (!fileops::existsNoFollow(open.path())) {
        closeDocument();
        return;
    }
    if (reload)
        openFile(open);
}

SkillLibraryResult EditorState::toggleRule(const SkillLibrary::ProjectRule& rule,
                                           const Project& project) {
    const auto paths = m_skillLibrary->rulePaths(rule, project);
    SkillLibraryResult error = m_skillLibrary->toggleRule(rule, project);
    if (error || !paths || !m_selectedFile)
        return error;
    const QString from = rule.isEnabled ? paths->enabledFile : paths->disabledFile;
    const QString to = rule.isEnabled ? paths->disabledFile : paths->enabledFile;
    if (QDir::cleanPath(m_selectedFile->path()) != QDir::cleanPath(from) ||
        !fileops::existsNoFollow(to))
        return error;
    // The buffer and its unsaved edits stay; a later save goes to the new name,
    // so the old one is never written back.
    setSelectedFile(FileItem::make(to));
    if (!canUseFormMode())
        resetFormState();
    return error;
}

SkillLibraryResult EditorState::deleteRule(const SkillLibrary::ProjectRule& rule,
                                           const Project& project) {
    const QStringList paths = pathsTakenBy(RuleAction::removeFromProject, rule, project);
    SkillLibraryResult error = m_skillLibrary->deleteRule(rule, project);
    followTakenPaths(paths, false);
    return error;
}

SkillLibraryResult EditorState::deleteRuleFromLibrary(const SkillLibrary::ProjectRule& rule) {
    const QStringList paths = pathsTakenBy(RuleAction::deleteFromLibrary, rule, std::nullopt);
    SkillLibraryResult error = m_skillLibrary->deleteRuleFromLibrary(rule);
    followTakenPaths(paths, false);
    return error;
}

SkillLibraryResult EditorState::deleteRuleFromAllProjects(const SkillLibrary::ProjectRule& rule) {
    const QStringList paths = pathsTakenBy(RuleAction::deleteFromAllProjects, rule, std::nullopt);
    // A delete that stops part-way has still removed what came before.
    SkillLibraryResult error = m_skillLibrary->deleteRuleFromAllProjects(rule);
    followTakenPaths(paths, false);
    return error;
}

SkillLibraryResult EditorState::copyRuleToProject(const SkillLibrary::ProjectRule& rule,
                                                  const Project& project, bool replace) {
    const QStringList paths =
        replace ? pathsTakenBy(RuleAction::replace, rule, project) : QStringList();
    SkillLibraryResult error = m_skillLibrary->copyRuleToProject(rule, project, replace);
    // A failed replacement leaves the old copy, and the buffer with it.
    followTakenPaths(paths, !error);
    return error;
}
