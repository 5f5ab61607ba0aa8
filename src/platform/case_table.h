#pragma once

#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <string_view>

// A table with one row per case of an enumeration: the rows stand in the order
// the cases are declared and each names its case first, in a member `key`, so
// the table reads as a list of cases and a case's row is found by its number.
//
//     inline constexpr int toolCount = caseCount<Tool>();
//     constexpr ToolRow toolRows[] = {{Tool::first, ...}, {Tool::second, ...}};
//     static_assert(isCaseTable(toolRows, toolCount));
//     const ToolRow& row = caseRow(toolRows, tool);
//
// The check fails the build when a row is missing, extra or out of place.
// Whether `value` is a declared case of its enumeration. GCC and Clang spell a
// template argument that is a declared case by its name, "Kind::name", and any
// other value as a cast, "(Kind)22".
template <auto value> constexpr bool isDeclaredCase() {
    constexpr std::string_view signature = __PRETTY_FUNCTION__;
    return signature[signature.rfind("= ") + 2] != '(';
}

// The number of cases of an enumeration numbered from 0 without gaps, read
// from its declaration: a case added anywhere raises it, so every table of
// that enumeration fails its check until the case has its row.
template <typename Enum, int from = 0> constexpr int caseCount() {
    if constexpr (isDeclaredCase<Enum(from)>())
        return caseCount<Enum, from + 1>();
    else
        return from;
}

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
