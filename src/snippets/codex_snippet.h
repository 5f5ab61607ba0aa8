/*
 * Declares the Codex snippet type, its four categories and their display labels.
 */
#pragma once

#include "snippets/catalogue_snippet.h"
#include "snippets/raw_values.h"

enum class CodexSnippetCategory { sections, commands, rules, context };

// A snippet of the Codex catalogue (AGENTS.md).
using CodexSnippet = CatalogueSnippet<CodexSnippetCategory>;

// This is declared here so every user binds to this specialisation instead of the generic member;
// the body is in codex_catalogue.cpp.
template <> const QList<CodexSnippet>& CodexSnippet::all();

template <> struct RawValues<CodexSnippetCategory> {
    using enum CodexSnippetCategory;
    static constexpr std::array cases{
        std::pair{sections, u"Sections"},
        std::pair{commands, u"Commands"},
        std::pair{rules, u"Rules"},
        std::pair{context, u"Context"},
    };
};
