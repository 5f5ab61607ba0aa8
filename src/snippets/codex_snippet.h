#pragma once

#include "snippets/cli_protocols.h"
#include "snippets/raw_values.h"

#include <QList>
#include <QString>

// A snippet of the Codex catalogue (AGENTS.md). Its content is inserted at the caret as stored.
struct CodexSnippet {
    enum class CodexSnippetCategory { sections, commands, rules, context };
    static constexpr CLIProtocol protocol = CLIProtocol::snippet;

    QString id;
    QString name;
    CodexSnippetCategory category = CodexSnippetCategory::sections;
    QString systemImage;
    QString content; // ends with a line break

    // The catalogue in its fixed order, built once and shared.
    static const QList<CodexSnippet>& all();
};

template <> struct RawValues<CodexSnippet::CodexSnippetCategory> {
    using enum CodexSnippet::CodexSnippetCategory;
    static constexpr std::array cases{
        std::pair{sections, u"Sections"},
        std::pair{commands, u"Commands"},
        std::pair{rules, u"Rules"},
        std::pair{context, u"Context"},
    };
};
