#pragma once

#include "model/file_item.h"
#include "platform/named_color.h"

#include <QString>
#include <QStringList>

#include <optional>

// What the Cursor inspector shows of a rule (.mdc) or a legacy .cursorrules.
struct CursorAnalysis {
    QString ruleType; // "Always", "Auto Attached", "Agent Requested" or "Manual"
    NamedColor ruleTypeColor = NamedColor::gray;
    QString ruleTypeDescription;
    bool isLegacy = false; // the file is named ".cursorrules"
    bool hasFrontmatter = false;
    std::optional<QString> description; // when the frontmatter's "description" is text
    QStringList globs;
    std::optional<bool> alwaysApply; // when the frontmatter's "alwaysApply" is a truth value
    QStringList fileReferences;      // "@path" runs in order, repeats kept
    qsizetype lineCount = 1;

    bool operator==(const CursorAnalysis&) const = default;
};

CursorAnalysis analyzeCursorRule(const FileItem& file, const QString& content);
