#pragma once

#include "model/file_item.h"

#include <QString>
#include <QStringList>

#include <optional>

// What the Aider inspector shows of .aider.conf.yml (configuration mode) or
// CONVENTIONS.md (conventions mode). Only the keys the card names keep their
// values here: the file also holds API keys, which must go nowhere.
struct AiderAnalysis {
    bool isConfiguration = false;
    QStringList settingKeys; // every "key: value" line's key, in order
    std::optional<QString> model;
    bool autoCommits = true;
    std::optional<QString> lintCommand;
    std::optional<QString> testCommand;
    QStringList readFiles;
    QStringList sections; // conventions mode only
    qsizetype lineCount = 1;

    bool operator==(const AiderAnalysis&) const = default;
};

AiderAnalysis analyzeAider(const FileItem& file, const QString& content);

// A YAML scalar as written after "key:" or "- ": without a trailing comment
// (white space then "#", outside quotes), trimmed, and without one pair of
// surrounding quotes.
QString aiderValue(QStringView raw);
