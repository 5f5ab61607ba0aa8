#pragma once

#include <QString>

// A snippet of the memory-file catalogue; its content is inserted unchanged.
struct ClaudeSnippet {
    enum class SnippetCategory { all, section, codeBlock, list, reference };

    QString id;
    QString name;
    SnippetCategory category = SnippetCategory::section;
    QString systemImage;
    QString content; // ends with a line break
};
