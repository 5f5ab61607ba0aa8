#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>

// A whole CONVENTIONS.md, for the creation wizard.
struct AiderConventionsTemplate {
    QString id;
    QString name;
    QString description; // one line
    QString systemImage;
    QString content; // never ends with a line break
    bool isRecommended = false;

    bool operator==(const AiderConventionsTemplate&) const = default;

    // The catalogue in its fixed order, recommended rows first; built once and shared.
    static const QList<AiderConventionsTemplate>& all();
};

inline size_t qHash(const AiderConventionsTemplate& item, size_t seed = 0) {
    return qHashMulti(seed, item.id, item.name, item.description, item.systemImage, item.content,
                      item.isRecommended);
}
