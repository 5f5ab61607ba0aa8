/*
 * Builds the filter strip: a caption over a sideways-scrolling row of one pill per kind, in the
 * order allSkillTypes gives. A pill click toggles its kind in a copy of the selected set and
 * passes the copy to setSelectedFilters, which stores it and emits selectedFiltersChanged only
 * when it differs. Neither a click nor setSelectedFilters repaints the pills: their counts and
 * highlights are read again only in refresh, which setProject calls after storing the project.
 */
#include "library_browser/rule_filter_section.h"

#include "library/skill_library.h"
#include "library_browser/filter_pill.h"
#include "ui/labels.h"
#include "ui/sideways_scroller.h"
#include "ui/type_scale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// The selection starts as every kind, so every pill begins selected and no rule is filtered out.
RuleFilterSection::RuleFilterSection(SkillLibrary* skillLibrary, QWidget* parent)
    : QWidget(parent)
    , m_library(skillLibrary)
    , m_selectedFilters(SkillLibrary::allKinds()) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(
        makeLabel(tr("Filter"), textFont(TextStyle::caption, QFont::Bold), NamedColor::secondary));

    auto* strip = new QWidget;
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    for (SkillType type : allSkillTypes()) {
        auto* pill = new FilterPill(type, strip);
        m_pills.insert(type, pill);
        // The pill shows a short label and a count; a screen reader says the kind.
        pill->setAccessibleName(skillTypeName(type));
        row->addWidget(pill);
        connect(pill, &FilterPill::clicked, this, [this, type] {
            // A copy, so setSelectedFilters can still compare the old set with the new one.
            QSet<SkillType> filters = m_selectedFilters;
            // QSet::remove returns false when the kind was absent, so one call both drops a
            // selected kind and tells the lambda to add an unselected one.
            if (!filters.remove(type))
                filters.insert(type);
            setSelectedFilters(filters);
        });
    }
    row->addStretch(1);

    // Five pills may be wider than the pane: they scroll sideways, without
    // bars, under a plain wheel too.
    auto* scroll = new SidewaysScroller(strip, this);
    m_pillRow = scroll;
    column->addWidget(scroll);
}

void RuleFilterSection::setSelectedFilters(const QSet<SkillType>& filters) {
    if (m_selectedFilters == filters)
        return;
    m_selectedFilters = filters;
    emit selectedFiltersChanged();
}

void RuleFilterSection::setProject(const Project& project) {
    m_project = project;
    refresh();
}

void RuleFilterSection::refresh() {
    // Each count comes from the library for the stored project, whatever the current selection.
    for (auto it = m_pills.cbegin(); it != m_pills.cend(); ++it) {
        it.value()->setCount(m_library->ruleCount(it.key(), m_project));
        it.value()->setSelected(m_selectedFilters.contains(it.key()));
    }
}
