/*
 * Declares the Windsurf snippet type, its four categories and their display names, in the order
 * rawValue, fromRawValue and allCases read them. The rows themselves are defined in
 * windsurf_catalogue.cpp.
 */
#pragma once

#include "snippets/catalogue_snippet.h"
#include "snippets/raw_values.h"

enum class WindsurfSnippetCategory { rules, workflow, restrictions, style };

// A snippet of the Windsurf catalogue (rules and workflows).
using WindsurfSnippet = CatalogueSnippet<WindsurfSnippetCategory>;

template <> const QList<WindsurfSnippet>& WindsurfSnippet::all();

template <> struct RawValues<WindsurfSnippetCategory> {
    using enum WindsurfSnippetCategory;
    static constexpr std::array cases{
        std::pair{rules, u"Rules"},
        std::pair{workflow, u"Workflow"},
        std::pair{restrictions, u"Restrictions"},
        std::pair{style, u"Style"},
    };
};
