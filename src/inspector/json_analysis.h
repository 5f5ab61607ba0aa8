#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// What the "JSON Structure" card shows: whether the text parses as a JSON object
// or array, and the object's keys.
struct JSONAnalysis {
    bool isValid = false;
    QStringList topLevelKeys; // sorted by code point; "(Array)" for an array
    std::optional<QString> error;

    bool operator==(const JSONAnalysis&) const = default;
};

// Strict JSON: no comments, no trailing commas, an object or an array at the
// top. A failure carries the parser's own message.
JSONAnalysis analyzeJSON(QStringView text);
