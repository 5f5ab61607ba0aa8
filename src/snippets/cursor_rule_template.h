#pragma once

#include "snippets/rule_template.h"

// How Cursor applies a rule; a template's frontmatter agrees with its type.
enum class CursorRuleType { always, autoAttached, agentRequested, manual };

template <> struct RawValues<CursorRuleType> {
    using enum CursorRuleType;
    static constexpr std::array cases{
        std::pair{always, u"Always"},
        std::pair{autoAttached, u"Auto Attached"},
        std::pair{agentRequested, u"Agent Requested"},
        std::pair{manual, u"Manual"},
    };
};

// A whole Cursor rule file with its frontmatter.
using CursorRuleTemplate = RuleTemplate<CursorRuleType>;

template <> const QList<CursorRuleTemplate>& CursorRuleTemplate::all();
