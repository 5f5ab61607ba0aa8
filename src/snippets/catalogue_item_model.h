#pragma once

#include "snippets/cli_protocols.h"

#include <QString>

// What a snippet row shows: title, symbol and the text its preview is cut from.
struct CatalogueRowModel {
    QString name;
    QString systemImage;
    QString content;
};

// What a section or template chip shows.
struct CatalogueChipModel {
    QString name;
    QString systemImage;
    bool isRecommended = false;
};

// The generic rows and chips take any identifiable item; one that does not
// offer the expected shape still shows, with fixed stand-ins.
template <typename Item> CatalogueRowModel cliSnippetRowModel(const Item& item) {
    if constexpr (CLISnippetProtocol<Item>)
        return {item.name, item.systemImage, item.content};
    else
        return {QStringLiteral("Snippet"), QStringLiteral("doc"), QString()};
}

template <typename Item> CatalogueChipModel cliSectionChipModel(const Item& item) {
    if constexpr (CLISectionProtocol<Item>)
        return {item.name, item.systemImage, item.isRecommended};
    else
        return {QStringLiteral("Section"), QStringLiteral("doc"), false};
}

template <typename Item> CatalogueChipModel cliTemplateChipModel(const Item& item) {
    if constexpr (CLITemplateProtocol<Item>)
        return {item.name, item.systemImage, item.isRecommended};
    else
        return {QStringLiteral("Template"), QStringLiteral("doc"), false};
}
