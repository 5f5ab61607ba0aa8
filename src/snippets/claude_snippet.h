/*
 * Declares the Claude snippet type, its categories and their display labels.
 */
#pragma once

#include "snippets/catalogue_snippet.h"
#include "snippets/raw_values.h"

enum class ClaudeSnippetCategory { all, section, codeBlock, list, reference };

// A snippet of the Claude Code catalogue (memory files, commands, agents, settings).
using ClaudeSnippet = CatalogueSnippet<ClaudeSnippetCategory, CLIProtocol::none>;

// This explicit specialisation must be visible before any use of all(), so callers bind to the
// body in claude_catalogue.cpp.
template <> const QList<ClaudeSnippet>& ClaudeSnippet::all();

template <> struct RawValues<ClaudeSnippetCategory> {
    using enum ClaudeSnippetCategory;
    static constexpr std::array cases{
        std::pair{all, u"All"},
        std::pair{section, u"Sections"},
        std::pair{codeBlock, u"Code Blocks"},
        std::pair{list, u"Lists"},
        std::pair{reference, u"References"},
    };
};
