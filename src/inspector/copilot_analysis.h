#pragma once

#include "model/file_item.h"
#include "platform/named_color.h"

#include <QString>
#include <QStringList>

#include <optional>

// What the Copilot inspector shows of an instruction file.
struct CopilotAnalysis {
    QString scope; // "Personal", "Repository", "Path-specific" or "Unknown"
    NamedColor scopeColor = NamedColor::gray;
    QString scopeDescription;
    // The frontmatter's "applyTo" when it is text; a list's patterns joined with ", ".
    std::optional<QString> applyTo;
    QStringList sections;
    qsizetype instructionCount = 0;
    qsizetype lineCount = 1;
    qsizetype wordCount = 0;

    bool operator==(const CopilotAnalysis&) const = default;
};

CopilotAnalysis analyzeCopilotInstructions(const FileItem& file, const QString& content);
