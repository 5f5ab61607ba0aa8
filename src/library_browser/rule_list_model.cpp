/*
 * Holds one group's rules in a QList and answers Qt's list-model queries from it, each answer
 * shaped by the row kind fixed at construction. rule() is the guarded lookup the other queries go
 * through, giving null for an invalid index, an index from another model, or a row past the end.
 * key and rowOfKey name rows in a way that outlives a rescan, so a rule can be found again after
 * setRules replaces the list with a full model reset.
 */
#include "library_browser/rule_list_model.h"

#include "platform/text.h"

RuleListModel::RuleListModel(RuleActions::Row kind, QObject* parent)
    : QAbstractListModel(parent)
    , m_kind(kind) {}

void RuleListModel::setRules(const QList<Rule>& rules) {
    // An equal list skips the reset, which would otherwise drop the views' selection and current
    // index.
    if (rules == m_rules)
        return;
    beginResetModel();
    m_rules = rules;
    endResetModel();
}

const RuleListModel::Rule* RuleListModel::rule(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != this || index.row() >= m_rules.size())
        return nullptr;
    return &m_rules[index.row()];
}

QString RuleListModel::key(int row) const {
    if (row < 0 || row >= m_rules.size())
        return {};
    const Rule& rule = m_rules[row];
    // A project row is named by its file path, a library row by SkillLibrary::libraryKey.
    return m_kind == RuleActions::Row::project ? rule.filePath : SkillLibrary::libraryKey(rule);
}

int RuleListModel::rowOfKey(const QString& key) const {
    // An empty key matches nothing, even a row whose own key is empty.
    if (key.isEmpty())
        return -1;
    // A linear scan that stops at the first match, so a duplicate key always resolves to its
    // earlier row.
    for (int row = 0; row < m_rules.size(); ++row) {
        if (this->key(row) == key)
            return row;
    }
    return -1;
}

int RuleListModel::rowCount(const QModelIndex& parent) const {
    // A flat list: only the invisible root has rows.
    return parent.isValid() ? 0 : int(m_rules.size());
}

QVariant RuleListModel::data(const QModelIndex& index, int role) const {
    const Rule* found = rule(index);
    if (!found)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return textutil::shownName(SkillLibrary::baseName(*found));
    case Qt::AccessibleDescriptionRole:
        // A switched-off project rule reads as its kind name followed by ", disabled"; library
        // rows never say it, having no switch.
        if (m_kind == RuleActions::Row::project && !found->isEnabled)
            return tr("%1, disabled").arg(skillTypeName(found->type));
        return skillTypeName(found->type);
    case Qt::CheckStateRole:
        // A project rule's switch, as screen readers tell it.
        if (m_kind == RuleActions::Row::project)
            return found->isEnabled ? Qt::Checked : Qt::Unchecked;
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags RuleListModel::flags(const QModelIndex& index) const {
    if (!rule(index))
        return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    // Only project rows are user-checkable, matching the CheckStateRole answer above.
    return m_kind == RuleActions::Row::project ? flags | Qt::ItemIsUserCheckable : flags;
}
