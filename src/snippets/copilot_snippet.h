#pragma once

#include "snippets/cli_protocols.h"
#include "snippets/raw_values.h"

#include <QList>
#include <QString>

// A snippet of the Copilot catalogue (instruction files). Its content is inserted at the caret as
// stored.
struct CopilotSnippet {
    enum class CopilotSnippetCategory { frontmatter, guidelines, patterns, tools };
    static constexpr CLIProtocol protocol = CLIProtocol::snippet;

    QString id;
    QString name;
    CopilotSnippetCategory category = CopilotSnippetCategory::frontmatter;
    QString systemImage;
    QString content; // ends with a line break

    // The catalogue in its fixed order, built once and shared.
    static const QList<CopilotSnippet>& all();
};

template <> struct RawValues<CopilotSnippet::CopilotSnippetCategory> {
    using enum CopilotSnippet::CopilotSnippetCategory;
    static constexpr std::array cases{
        std::pair{frontmatter, u"Frontmatter"},
        std::pair{guidelines, u"Guidelines"},
        std::pair{patterns, u"Patterns"},
        std::pair{tools, u"Tools"},
    };
};
