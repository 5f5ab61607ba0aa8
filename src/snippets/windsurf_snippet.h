#pragma once

#include "snippets/cli_protocols.h"
#include "snippets/raw_values.h"

#include <QList>
#include <QString>

// A snippet of the Windsurf catalogue (rules and workflows). Its content is inserted at the caret
// as stored.
struct WindsurfSnippet {
    enum class WindsurfSnippetCategory { rules, workflow, restrictions, style };
    static constexpr CLIProtocol protocol = CLIProtocol::snippet;

    QString id;
    QString name;
    WindsurfSnippetCategory category = WindsurfSnippetCategory::rules;
    QString systemImage;
    QString content; // ends with a line break

    // The catalogue in its fixed order, built once and shared.
    static const QList<WindsurfSnippet>& all();
};

template <> struct RawValues<WindsurfSnippet::WindsurfSnippetCategory> {
    using enum WindsurfSnippet::WindsurfSnippetCategory;
    static constexpr std::array cases{
        std::pair{rules, u"Rules"},
        std::pair{workflow, u"Workflow"},
        std::pair{restrictions, u"Restrictions"},
        std::pair{style, u"Style"},
    };
};
