#pragma once

#include <QString>
#include <QUuid>

#include <optional>

// One finding of a validator, shown as a row in the inspector.
struct ValidationIssue {
    // Declaration order is not the order of gravity.
    enum class Severity { warning, info, error };

    QUuid id = QUuid::createUuid();
    Severity severity = Severity::info;
    QString title;
    QString description;
    std::optional<QString> suggestion;
    // 1-based, counted in the file as the editor shows it.
    std::optional<int> lineNumber;

    bool operator==(const ValidationIssue&) const = default;

    // A finding with a fresh id.
    static ValidationIssue make(Severity severity, const QString& title, const QString& description,
                                const std::optional<QString>& suggestion = std::nullopt,
                                std::optional<int> lineNumber = std::nullopt) {
        ValidationIssue issue;
        issue.severity = severity;
        issue.title = title;
        issue.description = description;
        issue.suggestion = suggestion;
        issue.lineNumber = lineNumber;
        return issue;
    }
};
