#include "workspace/editor_state.h"

#include "library/skill_library.h"
#include "library/skill_library_support.h"
#include "model/file_tree_scanner.h"
#include "platform/file_names.h"
#include "platform/folder_access.h"
#include "platform/merged_by_id.h"
#include "platform/output.h"
#include "platform/settings_store.h"
#include "platform/text.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString savingProjectsFailed = QStringLiteral("Error saving projects");
const QString savingSkillsFailed = QStringLiteral("Error saving installed skills");

// Whether the user has a ~/.claude of their own. Earlier releases made an
// empty ~/.claude/skills at every start; one left behind must not count, or
// a start would add a project the user never had.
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
            .arg(textutil::shownName(name));
    return QStringLiteral("The name of the folder “%1” on the way to “%2” is not valid UTF-8, "
                          "so Quillmere cannot open it. Rename that folder and add “%2” again.")
        .arg(textutil::shownName(*bad), textutil::shownName(name));
}

} // namespace

EditorState::EditorState(QObject* parent)
    : QObject(parent) {
    // The fallback project below is offered only when the user already had a
    // ~/.claude: read as the user left it, before the library scans.
    const bool hadClaudeFolder = userHasClaudeFolder();
    // Read before the library loads its state: a write of any value rewrites
    // the whole settings file, and a list written by hand would not survive it.
    const StoredProjects storedProjects = readStoredProjects();

    m_skillLibrary = new SkillLibrary(this);
    // The installed skills are part of what the projects hold.
    connect(m_skillLibrary, &SkillLibrary::persistedStateSaveFailed, this,
            [this](const QString& reason) { reportFailure(savingSkillsFailed, reason); });
    m_skillLibrary->loadPersistedState();
    m_skillLibrary->loadPersonalSkills();
    // The lists that wait for another copy's store go in as soon as it is done.
    connect(&SettingsStore::instance(), &SettingsStore::lockFreed, this, [this] {
        storeWhatWaits();
        emit storedWhatWaited();
    });

    loadProjects(storedProjects);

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

// Every failure is printed and shown in the window.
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

// --- projects -----------------------------------------------------------------------

EditorState::StoredProjects EditorState::readStoredProjects() {
    StoredProjects stored;
    QString unreadable = QStringLiteral("its form is not one Quillmere reads");
    const SettingsStore::Reading reading = SettingsStore::instance().readOrKeepAside(
        settingskeys::savedProjects, settingskeys::unreadableSavedProjects,
        [&stored, &unreadable](const QByteArray& bytes) -> std::optional<QByteArray> {
            stored.leftOut.clear();
            stored.projects = Project::decodeList(bytes, &stored.leftOut, &unreadable);
            if (!stored.projects)
                return std::nullopt;
            return Project::encodeList(*stored.projects);
        },
        [](const QString& keptAs, bool wasRead) {
            output::printLine(
                (wasRead ? QStringLiteral("The saved projects, written in a form Quillmere does "
                                          "not write, are kept as they stood as “%1” in %2")
                         : QStringLiteral("The saved projects that could not be read are kept as "
                                          "“%1” in %2"))
                    .arg(keptAs, SettingsStore::instance().fileName()));
        },
        [](bool wasRead, const QString& reason) {
            return (wasRead ? QStringLiteral("The saved projects are written in a form that the "
                                             "next save would change, and could not be kept "
                                             "aside, so they were not replaced: %1")
                            : QStringLiteral("The saved projects could not be read, nor kept "
                                             "aside, so they were not replaced: %1"))
                .arg(reason);
        });
    if (reading.unreadable)
        output::printLine(QStringLiteral("Could not read the saved projects: %1").arg(unreadable));
    m_storedProjects = stored.projects.value_or(QList<Project>());
    return stored;
}

void EditorState::loadProjects(const StoredProjects& stored) {
    if (!stored.projects)
        return;
    const QList<Project>& decoded = *stored.projects;
    for (const QString& line : stored.leftOut)
        output::printLine(
            QStringLiteral("Could not read %1 - user may need to re-add it").arg(line));

    // Two entries with one id would be removed together, and one folder
    // stored many times, under any spelling or through a link, would load as
    // many projects: the first entry of each id and of each folder stays.
    QList<Project> unique;
    QSet<QUuid> ids;
    QSet<QString> folders;
    for (const Project& project : decoded) {
        const QString folder = skilllibrary::canonicalPath(project.path());
        if (ids.contains(project.id) || folders.contains(folder))
            continue;
        ids.insert(project.id);
        folders.insert(folder);
        unique.append(project);
    }
    const bool droppedDuplicates = unique.size() != decoded.size();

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
        storeProjectList(unique);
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
                              .arg(textutil::shownName(lastPathComponent(folder)), error));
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
    storeProjectList(m_projects);
}

void EditorState::storeProjectList(const QList<Project>& projects) {
    if (const std::optional<QString> error = storeProjects(projects))
        reportFailure(savingProjectsFailed, *error);
}

std::optional<QString> EditorState::storeProjects(const QList<Project>& current) {
    // As the file holds them: access to a folder is this copy's alone.
    QList<Project> projects = current;
    for (Project& project : projects)
        project.hasFolderAccess = false;
    // Nothing changed since the list was read or stored: nothing is due, and
    // another copy's store is not waited for.
    if (!m_projectsUnstored && projects == m_storedProjects)
        return std::nullopt;
    const std::optional<QString> error = SettingsStore::instance().update(
        settingskeys::savedProjects,
        [this, &projects](const std::optional<QByteArray>& now) -> std::optional<QByteArray> {
            // A list another copy stored in a form of its own meanwhile, or
            // none, cannot be merged with: this window's list stands.
            const std::optional<QList<Project>> stored =
                now ? Project::decodeList(*now) : std::nullopt;
            if (!stored)
                return Project::encodeList(projects);
            return Project::encodeList(
                mergedById(*stored, m_storedProjects, projects,
                           [](const Project& project) { return project.id; }));
        });
    m_projectsUnstored = error.has_value();
    if (!error)
        m_storedProjects = projects;
    return error;
}

QStringList EditorState::whatWaits() const {
    QStringList waiting;
    if (m_projectsUnstored)
        waiting.append(tr("the project list"));
    if (m_skillLibrary->hasUnstoredState())
        waiting.append(tr("the installed skills"));
    if (SettingsStore::instance().hasPending())
        waiting.append(tr("the settings"));
    return waiting;
}

std::optional<QString> EditorState::storeWhatWaits() {
    // As the window closes nothing else waits for this store: a wait for
    // another copy's that goes on out of sight gets the whole bound again.
    if (!whatWaits().isEmpty())
        SettingsStore::instance().awaitTheLock(SettingsStore::lockWaitMs);
    std::optional<QString> error;
    if (m_projectsUnstored)
        error = storeProjects(m_projects);
    if (const std::optional<QString> skills = m_skillLibrary->storeWhatWaits(); skills && !error)
        error = skills;
    if (const std::optional<QString> settings = SettingsStore::instance().storePending();
        settings && !error)
        error = settings;
    return error;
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
    return m_selectedFile ? textutil::shownName(m_selectedFile->name)
                          : QStringLiteral("No File Selected");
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
