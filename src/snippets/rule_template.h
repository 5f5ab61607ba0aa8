#pragma once

#include "snippets/cli_protocols.h"
#include "snippets/raw_values.h"

#include <QHashFunctions>
#include <QList>
#include <QString>

// A whole rule file of an assistant that says how each rule is activated. The
// assistants' records differ only in their rule type enumeration
// (`XRuleTemplate::RuleType`), as the snippets differ in their category.
template <typename RuleTypeType> struct RuleTemplate {
    using RuleType = RuleTypeType;
    static constexpr CLIProtocol protocol = CLIProtocol::templateFile;

    QString id;
    QString name;
    QString description; // one line
    QString systemImage;
    RuleType ruleType{};
    QString content; // never ends with a line break
    bool isRecommended = false;

    bool operator==(const RuleTemplate&) const = default;

    // The catalogue in its fixed order, recommended rows first; built once and
    // shared. Each assistant's catalogue file defines its own.
    static const QList<RuleTemplate>& all();

    friend size_t qHash(const RuleTemplate& item, size_t seed = 0) {
        return qHashMulti(seed, item.id, item.name, item.description, item.systemImage,
                          rawValue(item.ruleType), item.content, item.isRecommended);
    }
};
