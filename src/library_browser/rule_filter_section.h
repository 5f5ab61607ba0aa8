#pragma once

#include "library/skill_type.h"
#include "model/project.h"

#include <QHash>
#include <QWidget>

class FilterPill;
class SkillLibrary;

// "Filter" over one pill per kind, in kind order. A pill shows how many rules
// of its kind the project holds, whatever the filters and the search, and
// adds or removes its kind from the library's selected filters, which the
// project list and the library list share.
class RuleFilterSection : public QWidget {
    Q_OBJECT
public:
    RuleFilterSection(SkillLibrary* skillLibrary, QWidget* parent = nullptr);

    void setProject(const Project& project);
    // Reads the counts and the selection again.
    void refresh();
    FilterPill* pill(SkillType type) const { return m_pills.value(type); }

private:
    SkillLibrary* m_library;
    Project m_project;
    QHash<SkillType, FilterPill*> m_pills;
};
