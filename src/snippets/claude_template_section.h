#pragma once

#include <QString>

// A section of CLAUDE.md from the memory-file catalogue: inserted by the
// snippets panel and assembled by the new-file wizard.
struct ClaudeTemplateSection {
    QString id;
    QString name;
    QString description;
    QString systemImage;
    QString content; // never ends with a line break
    bool isRecommended = false;

    bool operator==(const ClaudeTemplateSection&) const = default;
};
