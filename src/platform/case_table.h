#pragma once

#include <QString>
#include <QtGlobal>

#include <cstddef>

// A table with one row per case of an enumeration: the rows stand in the order
// the cases are declared and each names its case first, in a member `key`, so
// the table reads as a list of cases and a case's row is found by its number.
//
//     constexpr ToolRow toolRows[] = {{Tool::first, ...}, {Tool::second, ...}};
//     static_assert(isCaseTable(toolRows, toolCount));
//     const ToolRow& row = caseRow(toolRows, tool);
//
// The check fails the build when a row is missing, extra or out of place.
template <typename Row, std::size_t rowCount>
constexpr bool isCaseTable(const Row (&rows)[rowCount], int caseCount) {
    if (rowCount != std::size_t(caseCount))
        return false;
    for (std::size_t i = 0; i < rowCount; ++i) {
        if (std::size_t(rows[i].key) != i)
            return false;
    }
    return true;
}

template <typename Row, std::size_t rowCount, typename Enum>
constexpr const Row& caseRow(const Row (&rows)[rowCount], Enum key) {
    Q_ASSERT(std::size_t(key) < rowCount);
    return rows[std::size_t(key)];
}

// A text column's entry as a string; a null entry is the empty string.
inline QString caseText(const char16_t* text) {
    return text ? QString::fromUtf16(text) : QString();
}
