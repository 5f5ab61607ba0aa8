#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>

// A whole path-specific Copilot instruction file, for the creation wizard.
struct CopilotPathTemplate {
    QString id;
    QString name;
    QString description; // one line
    QString systemImage;
    QString applyToPattern; // the glob that the content's applyTo line carries
    QString content;        // never ends with a line break
    bool isRecommended = false;

    bool operator==(const CopilotPathTemplate&) const = default;

    // The catalogue in its fixed order, recommended rows first; built once and shared.
    static const QList<CopilotPathTemplate>& all();
};

inline size_t qHash(const CopilotPathTemplate& item, size_t seed = 0) {
    return qHashMulti(seed, item.id, item.name, item.description, item.systemImage,
                      item.applyToPattern, item.content, item.isRecommended);
}
