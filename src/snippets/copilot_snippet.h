/*
 * Declares the Copilot snippet type, its four categories and their display labels.
 */
#pragma once

#include "snippets/catalogue_snippet.h"
#include "snippets/raw_values.h"

enum class CopilotSnippetCategory { frontmatter, guidelines, patterns, tools };

// A snippet of the Copilot catalogue (instruction files).
using CopilotSnippet = CatalogueSnippet<CopilotSnippetCategory>;

// This must be declared before any use so that callers bind to the specialisation defined in
// copilot_catalogue.cpp rather than the generic member.
template <> const QList<CopilotSnippet>& CopilotSnippet::all();

template <> struct RawValues<CopilotSnippetCategory> {
    using enum CopilotSnippetCategory;
    static constexpr std::array cases{
        std::pair{frontmatter, u"Frontmatter"},
        std::pair{guidelines, u"Guidelines"},
        std::pair{patterns, u"Patterns"},
        std::pair{tools, u"Tools"},
    };
};
