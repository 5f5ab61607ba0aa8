#pragma once

#include <QList>
#include <QString>

// One row of a template catalogue as the new-file wizards offer it, whatever
// catalogue it comes from, and whether the user has chosen it.
struct TemplateCatalogueRow {
    QString id;
    QString name;
    QString description;
    QString systemImage;
    bool isRecommended = false;
    bool isSelected = false;
    int additionalFilesCount = 0;
    QString content;

    bool operator==(const TemplateCatalogueRow&) const = default;
};

// The rows of a catalogue whose records carry no supporting files, none chosen.
template <typename Record> QList<TemplateCatalogueRow> templateRowsOf() {
    const QList<Record>& table = Record::all();
    QList<TemplateCatalogueRow> rows;
    rows.reserve(table.size());
    for (const Record& record : table)
        rows.append({record.id, record.name, record.description, record.systemImage,
                     record.isRecommended, false, 0, record.content});
    return rows;
}
