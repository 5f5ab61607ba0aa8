#pragma once

#include "library/skill_library_error.h"
#include "library/skill_type.h"
#include "model/project.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUuid>

#include <optional>

// The user's personal Claude skills (~/.claude/skills) together with the skills
// and rules of every open project. One per window, owned by EditorState.
class SkillLibrary : public QObject {
    Q_OBJECT
public:
    struct LibrarySkill {
        QUuid id;
        QString name;
        QString folderPath; // relative to the home folder, beginning with "/"
        QString description;
        QDateTime lastModified;
        bool operator==(const LibrarySkill&) const = default;
    };

    struct InstalledSkill {
        QUuid id;
        QUuid sourceSkillId;
        QString name;
        QString folderPath; // ".claude/skills/<folder>"
        bool isEnabled = true;
        QDateTime installedDate;
        bool operator==(const InstalledSkill&) const = default;
    };

    struct ProjectRule {
        QUuid id;
        QString name;
        SkillType type = SkillType::claudeSkill;
        QString filePath; // of the enabled file, relative to the project folder
        std::optional<QString> description;
        QDateTime lastModified;
        bool isEnabled = true;
        bool operator==(const ProjectRule&) const = default;
    };

    explicit SkillLibrary(QObject* parent = nullptr);

    const QList<LibrarySkill>& personalSkills() const { return m_personalSkills; }
    const QHash<QUuid, QList<InstalledSkill>>& projectSkills() const { return m_projectSkills; }
    const QHash<QUuid, QList<ProjectRule>>& projectRules() const { return m_projectRules; }
    bool isLoading() const { return m_isLoading; }
    const QList<Project>& allProjects() const { return m_allProjects; }

    // Equal values are stored silently.
    void setPersonalSkills(const QList<LibrarySkill>& skills);
    void setProjectSkills(const QHash<QUuid, QList<InstalledSkill>>& skills);
    void setProjectRules(const QHash<QUuid, QList<ProjectRule>>& rules);
    void setIsLoading(bool loading);
    void setAllProjects(const QList<Project>& projects);

    // Start-up: the stored installed-skill state, then the personal library scan.
    void loadPersistedState();
    // Writes projectSkills to the settings store when they changed since
    // they were last read or stored; persistedStateSaveFailed says when that
    // did not reach the disk.
    void savePersistedState();
    // Whether the last save failed, so that the state waits to be stored.
    bool hasUnstoredState() const { return m_stateUnstored; }
    // Saves again when the last save failed (another copy held the settings
    // file, or it could not be written), and says why when it fails again.
    std::optional<QString> storeWhatWaits();
    void loadPersonalSkills();
    void loadProjectSkills(const Project& project);
    // Rescans the project's skill and rule folders into projectRules.
    void scanProjectRules(const Project& project);
    // A file was written at `path`: rescans the rules of every open project
    // whose skill or rule folders hold it, and the personal library when it
    // lies there, so the lists show what was saved.
    void fileSaved(const QString& path);

    // One kind each, in directory-listing order; never fail (an unreadable entry is skipped).
    QList<ProjectRule> scanClaudeSkills(const Project& project) const;
    QList<ProjectRule> scanCursorRules(const Project& project) const;
    QList<ProjectRule> scanWindsurfRules(const Project& project) const;
    QList<ProjectRule> scanWindsurfWorkflows(const Project& project) const;
    QList<ProjectRule> scanCopilotInstructions(const Project& project) const;

    // --- queries ---------------------------------------------------------------
    // Every kind of rule: the library pane's filters before the user narrows them.
    static QSet<SkillType> allKinds();
    // The project's rules of the given kinds whose name or description holds
    // `searchText` (ignoring case); all of them for an empty search.
    QList<ProjectRule> filteredRules(const Project& project, const QString& searchText,
                                     const QSet<SkillType>& kinds = allKinds()) const;
    int ruleCount(SkillType type, const Project& project) const;
    // Every distinct rule of every project and the personal skills, one row per
    // library key, filtered like filteredRules and sorted by name. A row is the
    // copy met first in one fixed order: the personal library, the open projects
    // in sidebar order, any other scanned project, and last `target`, the
    // project the rows would be added to. So a row shows the copy that Add to
    // Project copies, and the target's own copy only when there is no other.
    QList<ProjectRule> libraryRules(const QString& searchText,
                                    const QSet<SkillType>& kinds = allKinds(),
                                    const std::optional<Project>& target = std::nullopt) const;
    int libraryRuleCount() const;
    // Whether the project holds a rule of the same kind and base name.
    bool projectHasRule(const ProjectRule& rule, const Project& project) const;

    // Whether a project other than `project` holds a rule of the same kind and
    // base name. Projects never scanned hold nothing.
    bool hasCopiesInOtherProjects(const ProjectRule& rule, const Project& project) const;

    // Where a project's rule lies: `entry` is a skill's folder or a rule's file,
    // the two files are the rule under its enabled and its ".disabled" name.
    // None when the rule's path is not one entry of its kind's folder.
    struct RulePaths {
        QString entry;
        QString enabledFile;
        QString disabledFile;
    };
    std::optional<RulePaths> rulePaths(const ProjectRule& rule, const Project& project) const;
    // What deleting the rule from the project removes: a skill's whole folder,
    // another kind's file under its current name.
    std::optional<QString> ruleDeletionPath(const ProjectRule& rule, const Project& project) const;
    // The first personal skill of that name, and its folder.
    std::optional<LibrarySkill> personalSkillNamed(const QString& name) const;
    static std::optional<QString> personalSkillFolder(const LibrarySkill& skill);

    // One copy of a rule: a project's rule, or (no project) the personal skill
    // of a Claude skill's name.
    struct RuleCopy {
        std::optional<Project> project;
        ProjectRule rule;
        std::optional<LibrarySkill> skill;
        QString path; // the copy on disk; empty when it cannot be located
    };
    // Every copy deleteRuleFromAllProjects deletes, in the order it deletes them.
    QList<RuleCopy> copiesToDeleteEverywhere(const ProjectRule& rule) const;
    // The copy that copyRuleToProject puts into `target`: the very copy a
    // library row stands for, while it exists outside the target; else the
    // first copy outside the target in the library's order. None when only the
    // target holds the rule.
    std::optional<RuleCopy> librarySource(const ProjectRule& rule, const Project& target) const;
    // Why copyRuleToProject puts nothing into `target`, whatever the rule: the
    // personal ~/.claude folder (or a folder inside it) is no project. No
    // assistant reads a project's rules there, a project skill would land in a
    // nested .claude/skills that nothing reads, and a personal skill is there
    // already. Nothing when `target` can take copies.
    static SkillLibraryResult copyTargetError(const ProjectRule& rule, const Project& target);
    // The personal skill deleteRuleFromLibrary deletes: a personal row's own
    // skill, else the first personal skill of the rule's name. None for the
    // other kinds and for a skill the personal library does not hold.
    std::optional<LibrarySkill> personalCopy(const ProjectRule& rule) const;

    // The file a row opens: a personal skill's under the home folder; else the
    // rule in the project whose rules hold its id, else in `fallback`; a
    // disabled rule's ".disabled" file, as it is on disk. None when no project
    // holds it and there is no fallback.
    std::optional<QString> fileToOpen(const ProjectRule& rule,
                                      const std::optional<Project>& fallback) const;

    // The name less every occurrence of its kind's ending ("a.mdc" -> "a").
    static QString baseName(const ProjectRule& rule);
    // Kind and base name: "Cursor Rule:testing".
    static QString libraryKey(const ProjectRule& rule);

    // --- mutations ---------------------------------------------------------------
    // Each returns the error that ended it, nothing on success. A delete or a
    // replace that took a skill from its name but could not remove all of its
    // files is done: it returns what waits where (leftFilesBehind). A delete
    // from all projects takes no copy of a skill when the folder of one could
    // not go whole. Rules and skills are taken by value: callers may pass an
    // element of the library's own lists.
    [[nodiscard]] SkillLibraryResult toggleRule(ProjectRule rule, const Project& project);
    [[nodiscard]] SkillLibraryResult deleteRule(ProjectRule rule, const Project& project);
    [[nodiscard]] SkillLibraryResult installSkill(LibrarySkill skill, const Project& project);
    [[nodiscard]] SkillLibraryResult deleteFromLibrary(LibrarySkill skill);
    [[nodiscard]] SkillLibraryResult deleteRuleFromAllProjects(ProjectRule rule);
    [[nodiscard]] SkillLibraryResult deleteRuleFromLibrary(ProjectRule rule);
    [[nodiscard]] SkillLibraryResult copyRuleToProject(ProjectRule rule, const Project& project,
                                                       bool replace);

signals:
    void personalSkillsChanged();
    void projectSkillsChanged();
    void projectRulesChanged();
    void isLoadingChanged();
    void allProjectsChanged();
    // The installed-skill state could not be written to the settings store.
    void persistedStateSaveFailed(const QString& reason);

private:
    struct Source {
        Project project;
        ProjectRule rule;
    };
    // The first other project (in allProjects order) holding the same rule.
    std::optional<Source> sourceProject(const ProjectRule& rule,
                                        const QUuid& excludedProjectId) const;
    // In-place changes of one project's entry: always notify, once, without comparing.
    void storeProjectRules(const QUuid& projectId, QList<ProjectRule> rules);
    void storeProjectSkills(const QUuid& projectId, QList<InstalledSkill> skills);
    QList<ProjectRule> scanRuleFiles(const Project& project, SkillType type) const;
    // The list and record side of deleting a rule: its entries go, and the state is saved.
    void forgetRule(const ProjectRule& rule, const Project& project);
    // Where the rule being replaced is on disk ("" when nothing is replaced);
    // nothing, with `error` set, when its path is not one of the project's entries.
    std::optional<QString> retiredEntry(const std::optional<ProjectRule>& replacing,
                                        const Project& project, SkillLibraryResult* error) const;
    SkillLibraryResult installSkillFolder(const LibrarySkill& skill, const Project& project,
                                          std::optional<ProjectRule> replacing);
    SkillLibraryResult copyProjectRule(const Source& source, const Project& project,
                                       std::optional<ProjectRule> replacing);
    // The personal skill a personal row was made from, by its folder.
    std::optional<LibrarySkill> personalSkillOfRow(const ProjectRule& rule) const;
    // The scanned projects in the library's order, `targetId` last.
    QList<QUuid> libraryProjectOrder(const std::optional<QUuid>& targetId) const;
    // The state to store over `now`, what the file holds (none: nothing), and
    // its `bytes`: another running copy may have stored its own changes since
    // this library read or stored the state, so only what changed here since
    // is applied to it, skill by skill (see mergedById).
    QHash<QUuid, QList<InstalledSkill>> merged(const std::optional<QByteArray>& now,
                                               QByteArray* bytes) const;

    QList<LibrarySkill> m_personalSkills;
    QHash<QUuid, QList<InstalledSkill>> m_projectSkills;
    // The installed skills as this library last read or stored them: what
    // changed since is what a save applies to the state the file holds then.
    QHash<QUuid, QList<InstalledSkill>> m_storedState;
    // Projects scanned since the last save: their lists replace the stored ones.
    QSet<QUuid> m_rescannedProjects;
    // The last save failed: it is tried again at quit.
    bool m_stateUnstored = false;
    // One store of the state, without a word.
    std::optional<QString> storeState();
    QHash<QUuid, QList<ProjectRule>> m_projectRules;
    bool m_isLoading = false;
    QList<Project> m_allProjects;
};
