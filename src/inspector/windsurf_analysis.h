#pragma once

#include "model/file_item.h"
#include "platform/named_color.h"

#include <QString>
#include <QStringList>

// What the Windsurf inspector shows of a rules file, a rule or a workflow.
struct WindsurfAnalysis {
    enum class LimitStatus { ok, approaching, exceeds };

    QString typeText; // "Rules (Legacy)", "Rule" or "Workflow"
    NamedColor typeColor = NamedColor::cyan;
    QString typeDescription;
    bool isWorkflow = false;
    bool isLegacy = false; // the file is named ".windsurfrules"
    qsizetype characterCount = 0;
    int perRuleLimit = 0;
    int totalLimit = 0;
    LimitStatus limitStatus = LimitStatus::ok;
    double limitFraction = 0; // characters over the per-rule limit, at most 1
    QStringList sections;
    qsizetype workflowStepCount = 0;
    qsizetype numberedRuleCount = 0;
    qsizetype lineCount = 1;

    bool operator==(const WindsurfAnalysis&) const = default;
};

QString windsurfLimitStatusText(WindsurfAnalysis::LimitStatus status);
NamedColor windsurfLimitStatusColor(WindsurfAnalysis::LimitStatus status);

WindsurfAnalysis analyzeWindsurf(const FileItem& file, const QString& content, int perRuleLimit,
                                 int totalLimit);
