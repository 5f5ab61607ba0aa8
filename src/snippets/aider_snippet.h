#pragma once

#include "snippets/cli_protocols.h"
#include "snippets/raw_values.h"

#include <QList>
#include <QString>

// A snippet of the Aider catalogue (configuration and conventions). Its content is inserted at the
// caret as stored.
struct AiderSnippet {
    enum class AiderSnippetCategory { config, conventions, commands };
    static constexpr CLIProtocol protocol = CLIProtocol::snippet;

    QString id;
    QString name;
    AiderSnippetCategory category = AiderSnippetCategory::config;
    QString systemImage;
    QString content; // ends with a line break

    // The catalogue in its fixed order, built once and shared.
    static const QList<AiderSnippet>& all();
};

template <> struct RawValues<AiderSnippet::AiderSnippetCategory> {
    using enum AiderSnippet::AiderSnippetCategory;
    static constexpr std::array cases{
        std::pair{config, u"Config"},
        std::pair{conventions, u"Conventions"},
        std::pair{commands, u"Commands"},
    };
};
