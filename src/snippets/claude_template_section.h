#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>

// A section of CLAUDE.md: inserted by the snippets panel and assembled by the new-file wizard.
struct ClaudeTemplateSection {
    QString id;
    QString name;
    QString description; // one line
    QString systemImage;
    QString content; // never ends with a line break
    bool isRecommended = false;

    bool operator==(const ClaudeTemplateSection&) const = default;

    // The catalogue in its fixed order, recommended rows first; built once and shared.
    static const QList<ClaudeTemplateSection>& all();
};

inline size_t qHash(const ClaudeTemplateSection& item, size_t seed = 0) {
    return qHashMulti(seed, item.id, item.name, item.description, item.systemImage, item.content,
                      item.isRecommended);
}
