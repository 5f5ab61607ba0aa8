#pragma once

#include "platform/case_table.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <ostream>
#include <string_view>
#include <type_traits>
#include <utility>

// How GoogleTest shows the values of a failing comparison. By itself it shows
// a QString, a container of QChar, as the bytes of each unit ("{ 2-byte object
// <63-00> }" for "c"), and a case of an enumeration as the bytes of its number.
//
// Every source of every test program includes this header first
// (tests/CMakeLists.txt): GoogleTest's printer of a type is one template, and
// a source that did not see these would print the type its own way in every
// program the linker gave its copy to.

// Quoted, with line breaks, quotes, backslashes and the characters that cannot
// be seen spelt out: "a\n\u200d". A QStringList, a container of QString,
// prints as GoogleTest prints a container: { "a", "b" }.
void PrintTo(const QString& text, std::ostream* out);
// Quoted, with every byte outside printable ASCII as \xNN: "\xEF\xBB\xBFhi\r\n".
void PrintTo(const QByteArray& bytes, std::ostream* out);

namespace testprinters {

// "Kind::name" for a declared case, read off the compiler's name of this
// function as isDeclaredCase (platform/case_table.h) reads it.
template <auto value> constexpr auto caseName() {
    constexpr std::string_view signature = __PRETTY_FUNCTION__;
    constexpr std::size_t start = signature.find("value = ") + 8;
    return signature.substr(start, signature.find_first_of(";]", start) - start);
}

// "Kind", the same way.
template <typename Type> constexpr auto typeName() {
    constexpr std::string_view signature = __PRETTY_FUNCTION__;
    constexpr std::size_t start = signature.find("Type = ") + 7;
    return signature.substr(start, signature.find_first_of(";]", start) - start);
}

template <typename Enum, int... cases>
constexpr std::array<std::string_view, sizeof...(cases)>
caseNames(std::integer_sequence<int, cases...>) {
    return {caseName<Enum(cases)>()...};
}

template <typename Type>
concept ScopedEnum = std::is_enum_v<Type> && !std::is_convertible_v<Type, int>;

} // namespace testprinters

// A case of an enumeration by its name, "SkillType::cursorRule", and any other
// value as "SkillType(17)". The app's enumerations number their cases from 0
// (case_table.h counts them so), and they and those of its classes are
// declared in the global namespace, where GoogleTest finds this.
template <testprinters::ScopedEnum Enum> void PrintTo(const Enum& value, std::ostream* out) {
    static constexpr auto names =
        testprinters::caseNames<Enum>(std::make_integer_sequence<int, caseCount<Enum>()>());
    const auto number = static_cast<long long>(value);
    if (number >= 0 && number < static_cast<long long>(names.size()))
        *out << names[std::size_t(number)];
    else
        *out << testprinters::typeName<Enum>() << '(' << number << ')';
}
