/*
 * Declares the Gemini snippet type, its four categories and their display labels.
 */
#pragma once

#include "snippets/catalogue_snippet.h"
#include "snippets/raw_values.h"

enum class GeminiSnippetCategory { sections, imports, style, patterns };

// A snippet of the Gemini catalogue (GEMINI.md).
using GeminiSnippet = CatalogueSnippet<GeminiSnippetCategory>;

// This must be visible before any use so that callers bind to the specialisation in
// gemini_catalogue.cpp.
template <> const QList<GeminiSnippet>& GeminiSnippet::all();

template <> struct RawValues<GeminiSnippetCategory> {
    using enum GeminiSnippetCategory;
    static constexpr std::array cases{
        std::pair{sections, u"Sections"},
        std::pair{imports, u"Imports"},
        std::pair{style, u"Style"},
        std::pair{patterns, u"Patterns"},
    };
};
