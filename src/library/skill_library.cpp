#include "library/skill_library.h"

SkillLibrary::SkillLibrary(QObject* parent)
    : QObject(parent)
    , m_selectedFilters(allSkillTypes().cbegin(), allSkillTypes().cend())
{
}

void SkillLibrary::setPersonalSkills(const QList<LibrarySkill>& skills)
{
    if (m_personalSkills == skills)
        return;
    m_personalSkills = skills;
    emit personalSkillsChanged();
}

void SkillLibrary::setProjectSkills(const QHash<QUuid, QList<InstalledSkill>>& skills)
{
    if (m_projectSkills == skills)
        return;
    m_projectSkills = skills;
    emit projectSkillsChanged();
}

void SkillLibrary::setProjectRules(const QHash<QUuid, QList<ProjectRule>>& rules)
{
    if (m_projectRules == rules)
        return;
    m_projectRules = rules;
    emit projectRulesChanged();
}

void SkillLibrary::setSelectedFilters(const QSet<SkillType>& filters)
{
    if (m_selectedFilters == filters)
        return;
    m_selectedFilters = filters;
    emit selectedFiltersChanged();
}

void SkillLibrary::setIsLoading(bool loading)
{
    if (m_isLoading == loading)
        return;
    m_isLoading = loading;
    emit isLoadingChanged();
}

void SkillLibrary::setAllProjects(const QList<Project>& projects)
{
    if (m_allProjects == projects)
        return;
    m_allProjects = projects;
    emit allProjectsChanged();
}

// The scans and the stored state are filled in by the library's own work; until
// then start-up sees an empty library.
void SkillLibrary::loadPersistedState() {}
void SkillLibrary::savePersistedState() {}
void SkillLibrary::loadPersonalSkills() {}
void SkillLibrary::loadProjectSkills(const Project&) {}
void SkillLibrary::scanProjectRules(const Project&) {}
