#pragma once

#include "snippets/cli_protocols.h"

#include <QList>
#include <QString>

// A snippet of one assistant's catalogue: the catalogues' records differ only
// in their category enumeration (`XSnippet::Category`). Its content is
// inserted at the caret as stored. The assistants other than Claude Code and
// skills offer theirs to the shared rows (`protocol`); those two show theirs
// in panels of their own.
template <typename CategoryType, CLIProtocol protocolValue = CLIProtocol::snippet>
struct CatalogueSnippet {
    using Category = CategoryType;
    static constexpr CLIProtocol protocol = protocolValue;

    QString id;
    QString name;
    Category category{};
    QString systemImage;
    QString content; // ends with a line break

    // The catalogue in its fixed order, built once and shared; each
    // assistant's catalogue file defines its own.
    static const QList<CatalogueSnippet>& all();
};
