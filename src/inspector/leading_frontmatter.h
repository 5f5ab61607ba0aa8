#pragma once

#include "model/frontmatter.h"

#include <QString>

#include <optional>

// The frontmatter dictionary of a text, as parseFrontmatter reads it, without
// its body: only the lines up to the closing marker are read, so a long file
// costs no more than its frontmatter. The inspector needs the dictionary on
// every keystroke and the body rarely.
std::optional<Frontmatter> leadingFrontmatter(const QString& content);
