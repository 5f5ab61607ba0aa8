#pragma once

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
    const QSet<SkillType>& selectedFilters() const { return m_selectedFilters; }
    bool isLoading() const { return m_isLoading; }
    const QList<Project>& allProjects() const { return m_allProjects; }

    // Equal values are stored silently.
    void setPersonalSkills(const QList<LibrarySkill>& skills);
    void setProjectSkills(const QHash<QUuid, QList<InstalledSkill>>& skills);
    void setProjectRules(const QHash<QUuid, QList<ProjectRule>>& rules);
    void setSelectedFilters(const QSet<SkillType>& filters);
    void setIsLoading(bool loading);
    void setAllProjects(const QList<Project>& projects);

    // Start-up: the stored installed-skill state, then the personal library scan.
    void loadPersistedState();
    void savePersistedState();
    void loadPersonalSkills();
    void loadProjectSkills(const Project& project);
    // Rescans the project's skill and rule folders into projectRules.
    void scanProjectRules(const Project& project);

signals:
    void personalSkillsChanged();
    void projectSkillsChanged();
    void projectRulesChanged();
    void selectedFiltersChanged();
    void isLoadingChanged();
    void allProjectsChanged();

private:
    QList<LibrarySkill> m_personalSkills;
    QHash<QUuid, QList<InstalledSkill>> m_projectSkills;
    QHash<QUuid, QList<ProjectRule>> m_projectRules;
    QSet<SkillType> m_selectedFilters;
    bool m_isLoading = false;
    QList<Project> m_allProjects;
};
