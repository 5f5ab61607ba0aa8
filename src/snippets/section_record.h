#pragma once

#include <QHashFunctions>
#include <QString>

// The fields every catalogue section and whole-file template without a further
// field carries, with their equality and hash. Each record derives from its own
// instance (`struct ClaudeTemplateSection : SectionRecord<ClaudeTemplateSection>`),
// so records of different kinds never compare equal through a shared base, and
// the hash takes the record itself: an exact match that Qt's generic seeded
// qHash does not compete with. Records stay aggregates, so catalogue rows build
// them with braces in field order.
template <typename Record> struct SectionRecord {
    QString id;
    QString name;
    QString description; // one line
    QString systemImage;
    QString content; // never ends with a line break
    bool isRecommended = false;

    bool operator==(const SectionRecord&) const = default;

    friend size_t qHash(const Record& item, size_t seed = 0) {
        return qHashMulti(seed, item.id, item.name, item.description, item.systemImage,
                          item.content, item.isRecommended);
    }
};
