#pragma once

#include "snippets/cli_protocols.h"

#include <QHashFunctions>
#include <QList>
#include <QString>

// A section of AGENTS.md: inserted by the snippets panel and assembled by the new-file wizard.
struct CodexTemplateSection {
    static constexpr CLIProtocol protocol = CLIProtocol::section;

    QString id;
    QString name;
    QString description; // one line
    QString systemImage;
    QString content; // never ends with a line break
    bool isRecommended = false;

    bool operator==(const CodexTemplateSection&) const = default;

    // The catalogue in its fixed order, recommended rows first; built once and shared.
    static const QList<CodexTemplateSection>& all();
};

inline size_t qHash(const CodexTemplateSection& item, size_t seed = 0) {
    return qHashMulti(seed, item.id, item.name, item.description, item.systemImage, item.content,
                      item.isRecommended);
}
