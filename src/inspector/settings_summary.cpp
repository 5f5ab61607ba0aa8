/*
 * Reads a Claude Code settings file as strict JSON and pulls out the permission lists, the hook
 * event names, the environment variable names and the model. Each field is read on its own, so a
 * wrong type in one leaves the others filled.
 */
#include "inspector/settings_summary.h"

#include "platform/text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

// Returns empty when the value is not an array or when any entry is not a string, so a list like
// ["Read", 3] is dropped whole rather than shown in part.
QStringList textList(const QJsonValue& value) {
    if (!value.isArray())
        return {};
    const QJsonArray array = value.toArray();
    QStringList items;
    items.reserve(array.size());
    for (const QJsonValue& item : array) {
        if (!item.isString())
            return {};
        items.append(item.toString());
    }
    return items;
}

// The keys alone: nothing under them is looked at.
QStringList sortedKeys(const QJsonValue& value) {
    // Anything but an object yields no keys.
    if (!value.isObject())
        return {};
    QStringList keys = value.toObject().keys();
    std::sort(keys.begin(), keys.end(),
              [](const QString& a, const QString& b) { return textutil::codePointLess(a, b); });
    return keys;
}

} // namespace

std::optional<SettingsSummary> parseSettings(QStringView content) {
    // Refused before conversion, because a lone surrogate has no UTF-8 form.
    if (!textutil::isValidUtf16(content))
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(content.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject root = document.object();
    SettingsSummary summary;
    const QJsonValue permissions = root.value(QStringLiteral("permissions"));
    if (permissions.isObject()) {
        summary.allow = textList(permissions.toObject().value(QStringLiteral("allow")));
        summary.deny = textList(permissions.toObject().value(QStringLiteral("deny")));
    }
    summary.hooks = sortedKeys(root.value(QStringLiteral("hooks")));
    summary.env = sortedKeys(root.value(QStringLiteral("env")));
    const QJsonValue model = root.value(QStringLiteral("model"));
    // A model of any other type leaves the field empty.
    if (model.isString())
        summary.model = model.toString();
    return summary;
}
