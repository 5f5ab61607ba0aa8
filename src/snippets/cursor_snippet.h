#pragma once

#include "snippets/cli_protocols.h"
#include "snippets/raw_values.h"

#include <QList>
#include <QString>

// A snippet of the Cursor catalogue (rule files). Its content is inserted at the caret as stored.
struct CursorSnippet {
    enum class CursorSnippetCategory { frontmatter, rules, references, patterns };
    static constexpr CLIProtocol protocol = CLIProtocol::snippet;

    QString id;
    QString name;
    CursorSnippetCategory category = CursorSnippetCategory::frontmatter;
    QString systemImage;
    QString content; // ends with a line break

    // The catalogue in its fixed order, built once and shared.
    static const QList<CursorSnippet>& all();
};

template <> struct RawValues<CursorSnippet::CursorSnippetCategory> {
    using enum CursorSnippet::CursorSnippetCategory;
    static constexpr std::array cases{
        std::pair{frontmatter, u"Frontmatter"},
        std::pair{rules, u"Rules"},
        std::pair{references, u"References"},
        std::pair{patterns, u"Patterns"},
    };
};
