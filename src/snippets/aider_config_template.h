#pragma once

#include "snippets/cli_protocols.h"

#include <QHashFunctions>
#include <QList>
#include <QString>

// A whole .aider.conf.yml.
struct AiderConfigTemplate {
    static constexpr CLIProtocol protocol = CLIProtocol::templateFile;

    QString id;
    QString name;
    QString description; // one line
    QString systemImage;
    QString content; // never ends with a line break
    bool isRecommended = false;

    bool operator==(const AiderConfigTemplate&) const = default;

    // The catalogue in its fixed order, recommended rows first; built once and shared.
    static const QList<AiderConfigTemplate>& all();
};

inline size_t qHash(const AiderConfigTemplate& item, size_t seed = 0) {
    return qHashMulti(seed, item.id, item.name, item.description, item.systemImage, item.content,
                      item.isRecommended);
}
