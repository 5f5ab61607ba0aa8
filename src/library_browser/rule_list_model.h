#pragma once

#include "library/skill_library.h"
#include "library_browser/rule_actions.h"

#include <QAbstractListModel>

// The rules of one kind's group in the library pane, as an item model: the
// current project's rules, each with its switch, or the library's. Screen
// readers read a row by its title and its kind, and a switched-off project
// rule as "disabled" too; a project row is checkable, checked while its rule
// is on.
class RuleListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using Rule = SkillLibrary::ProjectRule;

    explicit RuleListModel(RuleActions::Row kind, QObject* parent = nullptr);

    RuleActions::Row kind() const { return m_kind; }
    const QList<Rule>& rules() const { return m_rules; }
    // Resets the model only when the rules differ.
    void setRules(const QList<Rule>& rules);
    const Rule* rule(const QModelIndex& index) const;

    // What names a row across rescans, which give every rule a new id: a
    // project rule's file (the same whether it is on or off), a library
    // rule's kind and title. Empty for no row.
    QString key(int row) const;
    // The first row named `key`; -1 when there is none.
    int rowOfKey(const QString& key) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    RuleActions::Row m_kind;
    QList<Rule> m_rules;
};
