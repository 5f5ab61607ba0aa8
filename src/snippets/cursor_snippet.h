/*
 * Declares the Cursor snippet type, its four categories and their display labels.
 */
#pragma once

#include "snippets/catalogue_snippet.h"
#include "snippets/raw_values.h"

enum class CursorSnippetCategory { frontmatter, rules, references, patterns };

// A snippet of the Cursor catalogue (rule files).
using CursorSnippet = CatalogueSnippet<CursorSnippetCategory>;

// This must be visible before any use so that callers bind to the specialisation defined in
// cursor_catalogue.cpp.
template <> const QList<CursorSnippet>& CursorSnippet::all();

template <> struct RawValues<CursorSnippetCategory> {
    using enum CursorSnippetCategory;
    static constexpr std::array cases{
        std::pair{frontmatter, u"Frontmatter"},
        std::pair{rules, u"Rules"},
        std::pair{references, u"References"},
        std::pair{patterns, u"Patterns"},
    };
};
