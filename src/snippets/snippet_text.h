#pragma once

#include <QString>

// What a snippet row shows of its content: the first 35 characters as the
// user counts them, then "..." whether or not anything was cut.
QString snippetPreview(const QString& content);

// Whether a snippet of the selected category stays listed for the search
// field's text: a literal, case-insensitive substring of the name, taken as
// typed (no trimming, no pattern).
bool snippetNameMatches(const QString& name, const QString& searchText);
