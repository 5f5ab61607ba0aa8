/*
 * Declares the categories of the snippet catalogue, its record type and their raw strings, which
 * pair each category with a displayed name.
 */
#pragma once

#include "snippets/catalogue_snippet.h"
#include "snippets/raw_values.h"

enum class AiderSnippetCategory { config, conventions, commands };

// A snippet of the Aider catalogue (configuration and conventions).
using AiderSnippet = CatalogueSnippet<AiderSnippetCategory>;

// Declared here so no user instantiates the primary template's undefined all().
template <> const QList<AiderSnippet>& AiderSnippet::all();

template <> struct RawValues<AiderSnippetCategory> {
    using enum AiderSnippetCategory;
    static constexpr std::array cases{
        std::pair{config, u"Config"},
        std::pair{conventions, u"Conventions"},
        std::pair{commands, u"Commands"},
    };
};
