#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <utility>

// The display text of every case of a catalogue enumeration. Each enumeration
// specialises RawValues beside its record with `cases`, an array of
// {case, text} pairs in declaration order; the functions below are the only
// readers, so every enumeration converts the same way.
template <typename Enum> struct RawValues;

template <typename Enum> QString rawValue(Enum value) {
    for (const auto& [candidate, text] : RawValues<Enum>::cases) {
        if (candidate == value)
            return QString::fromUtf16(text);
    }
    return {};
}

// Only a text equal to a raw value in every character names a case: pills and
// stored choices never match loosely.
template <typename Enum> std::optional<Enum> fromRawValue(QStringView text) {
    for (const auto& [candidate, raw] : RawValues<Enum>::cases) {
        if (text == QStringView(raw))
            return candidate;
    }
    return std::nullopt;
}

template <typename Enum> const QList<Enum>& allCases() {
    static const QList<Enum> cases = [] {
        QList<Enum> list;
        for (const auto& entry : RawValues<Enum>::cases)
            list.append(entry.first);
        return list;
    }();
    return cases;
}
