#pragma once

#include "library/skill_type.h"
#include "library_browser/rule_row_list.h"

#include <QWidget>

class CountBadge;
class QLabel;
class SymbolButton;

// One kind's group, for project rows and library rows alike: a disclosure
// header (chevron, the kind's symbol and folder, the number of rules) over the
// rows, indented. The header toggles the rows; the expansion is kept while
// the rows change.
class RuleGroupSection : public QWidget {
    Q_OBJECT
public:
    RuleGroupSection(SkillType type, RuleActions::Row kind, RuleActions* actions,
                     QWidget* parent = nullptr);

    SkillType type() const { return m_type; }
    RuleRowList* rows() const { return m_rows; }
    void setRules(const QList<SkillLibrary::ProjectRule>& rules,
                  const std::optional<Project>& project);

    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    QString countText() const;
    SymbolButton* chevron() const { return m_chevron; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SkillType m_type;
    bool m_expanded = true;
    QWidget* m_header = nullptr;
    SymbolButton* m_chevron = nullptr;
    CountBadge* m_count = nullptr;
    QWidget* m_content = nullptr;
    RuleRowList* m_rows = nullptr;
};
