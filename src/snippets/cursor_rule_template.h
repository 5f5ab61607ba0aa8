#pragma once

#include "snippets/cli_protocols.h"
#include "snippets/raw_values.h"

#include <QHashFunctions>
#include <QList>
#include <QString>

// A whole Cursor rule file with its frontmatter.
struct CursorRuleTemplate {
    enum class RuleType { always, autoAttached, agentRequested, manual };
    static constexpr CLIProtocol protocol = CLIProtocol::templateFile;

    QString id;
    QString name;
    QString description; // one line
    QString systemImage;
    RuleType ruleType = RuleType::always; // agrees with the content's frontmatter
    QString content;                      // never ends with a line break
    bool isRecommended = false;

    bool operator==(const CursorRuleTemplate&) const = default;

    // The catalogue in its fixed order, recommended rows first; built once and shared.
    static const QList<CursorRuleTemplate>& all();
};

template <> struct RawValues<CursorRuleTemplate::RuleType> {
    using enum CursorRuleTemplate::RuleType;
    static constexpr std::array cases{
        std::pair{always, u"Always"},
        std::pair{autoAttached, u"Auto Attached"},
        std::pair{agentRequested, u"Agent Requested"},
        std::pair{manual, u"Manual"},
    };
};

inline size_t qHash(const CursorRuleTemplate& item, size_t seed = 0) {
    return qHashMulti(seed, item.id, item.name, item.description, item.systemImage,
                      rawValue(item.ruleType), item.content, item.isRecommended);
}
