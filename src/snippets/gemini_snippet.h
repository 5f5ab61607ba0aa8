#pragma once

#include "snippets/cli_protocols.h"
#include "snippets/raw_values.h"

#include <QList>
#include <QString>

// A snippet of the Gemini catalogue (GEMINI.md). Its content is inserted at the caret as stored.
struct GeminiSnippet {
    enum class GeminiSnippetCategory { sections, imports, style, patterns };
    static constexpr CLIProtocol protocol = CLIProtocol::snippet;

    QString id;
    QString name;
    GeminiSnippetCategory category = GeminiSnippetCategory::sections;
    QString systemImage;
    QString content; // ends with a line break

    // The catalogue in its fixed order, built once and shared.
    static const QList<GeminiSnippet>& all();
};

template <> struct RawValues<GeminiSnippet::GeminiSnippetCategory> {
    using enum GeminiSnippet::GeminiSnippetCategory;
    static constexpr std::array cases{
        std::pair{sections, u"Sections"},
        std::pair{imports, u"Imports"},
        std::pair{style, u"Style"},
        std::pair{patterns, u"Patterns"},
    };
};
