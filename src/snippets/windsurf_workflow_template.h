#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>

// A whole Windsurf workflow, for the creation wizard.
struct WindsurfWorkflowTemplate {
    QString id;
    QString name;
    QString description; // one line
    QString systemImage;
    QString content; // never ends with a line break
    bool isRecommended = false;

    bool operator==(const WindsurfWorkflowTemplate&) const = default;

    // The catalogue in its fixed order, recommended rows first; built once and shared.
    static const QList<WindsurfWorkflowTemplate>& all();
};

inline size_t qHash(const WindsurfWorkflowTemplate& item, size_t seed = 0) {
    return qHashMulti(seed, item.id, item.name, item.description, item.systemImage, item.content,
                      item.isRecommended);
}
