#pragma once

#include "library/skill_type.h"
#include "model/project.h"

#include <QHash>
#include <QSet>
#include <QWidget>

class FilterPill;
class SidewaysScroller;
class SkillLibrary;

// "Filter" over one pill per kind, in kind order. A pill shows how many rules
// of its kind the project holds, whatever the filters and the search, and
// adds or removes its kind from the pane's selected filters, which the
// project list and the library list share. The filters last as long as the
// pane: hiding it keeps them.
class RuleFilterSection : public QWidget {
    Q_OBJECT
public:
    RuleFilterSection(SkillLibrary* skillLibrary, QWidget* parent = nullptr);

    const QSet<SkillType>& selectedFilters() const { return m_selectedFilters; }
    // Equal values are stored silently.
    void setSelectedFilters(const QSet<SkillType>& filters);

    void setProject(const Project& project);
    // Reads the counts and the selection again.
    void refresh();
    FilterPill* pill(SkillType type) const { return m_pills.value(type); }
    SidewaysScroller* pillRow() const { return m_pillRow; }

signals:
    void selectedFiltersChanged();

private:
    SkillLibrary* m_library;
    Project m_project;
    QSet<SkillType> m_selectedFilters;
    QHash<SkillType, FilterPill*> m_pills;
    SidewaysScroller* m_pillRow = nullptr;
};
