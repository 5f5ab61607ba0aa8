/*
 * Declares the SKILL.md snippet type, its four categories and their display names. rawValue,
 * fromRawValue and allCases read the pairs below in order, so their order is the order the
 * categories are listed in.
 */
#pragma once

#include "snippets/catalogue_snippet.h"
#include "snippets/raw_values.h"

enum class SkillSnippetCategory { frontmatter, workflow, reference, scripts };

// A snippet of the SKILL.md catalogue.
using SkillSnippet = CatalogueSnippet<SkillSnippetCategory, CLIProtocol::none>;

template <> const QList<SkillSnippet>& SkillSnippet::all();

template <> struct RawValues<SkillSnippetCategory> {
    using enum SkillSnippetCategory;
    static constexpr std::array cases{
        std::pair{frontmatter, u"Frontmatter"},
        std::pair{workflow, u"Workflows"},
        std::pair{reference, u"References"},
        std::pair{scripts, u"Scripts"},
    };
};
