#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// What a Claude Code settings file configures. The values of "env" are never
// read: only the variables' names.
struct SettingsSummary {
    QStringList allow; // permissions.allow, in file order
    QStringList deny;  // permissions.deny, in file order
    QStringList hooks; // the hook events, sorted by code point
    QStringList env;   // the variable names, sorted by code point
    std::optional<QString> model;

    bool operator==(const SettingsSummary&) const = default;
};

// None unless the text is a strict JSON object. A key of the wrong type reads as
// absent; a permission list with one non-text entry reads as empty.
std::optional<SettingsSummary> parseSettings(QStringView content);
