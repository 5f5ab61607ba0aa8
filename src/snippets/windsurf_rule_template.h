#pragma once

#include "snippets/rule_template.h"

// How Windsurf activates a rule. A template has no frontmatter: its type
// alone tells it.
enum class WindsurfRuleType { always, modelDecision, glob };

template <> struct RawValues<WindsurfRuleType> {
    using enum WindsurfRuleType;
    static constexpr std::array cases{
        std::pair{always, u"Always"},
        std::pair{modelDecision, u"Model Decision"},
        std::pair{glob, u"Glob"},
    };
};

// A whole Windsurf rule.
using WindsurfRuleTemplate = RuleTemplate<WindsurfRuleType>;

template <> const QList<WindsurfRuleTemplate>& WindsurfRuleTemplate::all();
