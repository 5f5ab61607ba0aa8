#pragma once

#include "model/file_item.h"
#include "platform/named_color.h"

#include <QString>
#include <QStringList>

// What the Codex inspector shows of an AGENTS.md or AGENTS.override.md.
struct CodexAnalysis {
    QString scope; // "Global", "Repository" or "Subdirectory"
    NamedColor scopeColor = NamedColor::green;
    QString scopeDescription;
    bool hasOverride = false; // an AGENTS.override.md stands in the file's folder
    QStringList sections;
    qsizetype lineCount = 1;
    qsizetype tokenEstimate = 0;

    bool operator==(const CodexAnalysis&) const = default;
};

// Looks at the file's folder twice at most (".git" and the override file), so a
// repository or override made by another program shows at the next call.
// `homePath` is the user's home folder.
CodexAnalysis analyzeCodex(const FileItem& file, const QString& content, const QString& homePath);
