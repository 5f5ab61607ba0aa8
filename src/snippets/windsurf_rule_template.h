#pragma once

#include "snippets/cli_protocols.h"
#include "snippets/raw_values.h"

#include <QHashFunctions>
#include <QList>
#include <QString>

// A whole Windsurf rule; how it is activated is told by its rule type alone.
struct WindsurfRuleTemplate {
    enum class RuleType { always, modelDecision, glob };
    static constexpr CLIProtocol protocol = CLIProtocol::templateFile;

    QString id;
    QString name;
    QString description; // one line
    QString systemImage;
    RuleType ruleType = RuleType::always; // the content has no frontmatter
    QString content;                      // never ends with a line break
    bool isRecommended = false;

    bool operator==(const WindsurfRuleTemplate&) const = default;

    // The catalogue in its fixed order, recommended rows first; built once and shared.
    static const QList<WindsurfRuleTemplate>& all();
};

template <> struct RawValues<WindsurfRuleTemplate::RuleType> {
    using enum WindsurfRuleTemplate::RuleType;
    static constexpr std::array cases{
        std::pair{always, u"Always"},
        std::pair{modelDecision, u"Model Decision"},
        std::pair{glob, u"Glob"},
    };
};

inline size_t qHash(const WindsurfRuleTemplate& item, size_t seed = 0) {
    return qHashMulti(seed, item.id, item.name, item.description, item.systemImage,
                      rawValue(item.ruleType), item.content, item.isRecommended);
}
