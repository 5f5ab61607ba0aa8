/*
 * Text helpers for snippet rows: a fixed-length preview and the search filter, both built on the
 * platform text utilities.
 */
#include "snippets/snippet_text.h"

#include "platform/text.h"

QString snippetPreview(const QString& content) {
    return textutil::leftGraphemes(content, 35) + QStringLiteral("...");
}

bool snippetNameMatches(const QString& name, const QString& searchText) {
    return searchText.isEmpty() || textutil::containsText(name, searchText);
}
