#pragma once

#include <QString>

#include <utility>

// The catalogue files list a section or template row with its flag before its
// content, the order in which the rows are reviewed; these put the fields in
// the order the records declare them.
template <typename Record>
Record sectionRow(QString id, QString name, QString description, QString systemImage,
                  bool isRecommended, QString content) {
    return Record{std::move(id),          std::move(name),    std::move(description),
                  std::move(systemImage), std::move(content), isRecommended};
}

// For records with one more field (a rule type or a glob) before the content.
template <typename Record, typename Extra>
Record templateRow(QString id, QString name, QString description, QString systemImage, Extra extra,
                   bool isRecommended, QString content) {
    return Record{std::move(id),          std::move(name),  std::move(description),
                  std::move(systemImage), std::move(extra), std::move(content),
                  isRecommended};
}
