#pragma once

#include "snippets/raw_values.h"

#include <QList>
#include <QString>

// A snippet of the Claude Code catalogue (memory files, commands, agents, settings). Its content is
// inserted at the caret as stored.
struct ClaudeSnippet {
    enum class SnippetCategory { all, section, codeBlock, list, reference };

    QString id;
    QString name;
    SnippetCategory category = SnippetCategory::section;
    QString systemImage;
    QString content; // ends with a line break

    // The catalogue in its fixed order, built once and shared.
    static const QList<ClaudeSnippet>& all();
};

template <> struct RawValues<ClaudeSnippet::SnippetCategory> {
    using enum ClaudeSnippet::SnippetCategory;
    static constexpr std::array cases{
        std::pair{all, u"All"},
        std::pair{section, u"Sections"},
        std::pair{codeBlock, u"Code Blocks"},
        std::pair{list, u"Lists"},
        std::pair{reference, u"References"},
    };
};
