#pragma once

#include "model/file_item.h"
#include "platform/named_color.h"

#include <QString>
#include <QStringList>

// What the Gemini inspector shows of a GEMINI.md.
struct GeminiAnalysis {
    QString scope; // "Global" or "Project"
    NamedColor scopeColor = NamedColor::indigo;
    QString scopeDescription;
    QStringList imports; // "@./path" references in order, repeats kept
    QStringList sections;
    qsizetype lineCount = 1;

    bool operator==(const GeminiAnalysis&) const = default;
};

// `homePath` is the user's home folder, given so that callers and tests decide it.
GeminiAnalysis analyzeGemini(const FileItem& file, const QString& content, const QString& homePath);
