#pragma once

#include <QString>

#include <concepts>

// Which of the three shapes a catalogue record offers to the generic rows and
// chips. A record opts in by name, so a record that merely has the same fields
// (the Claude and skill records, marked `none`, and the wizard-only templates)
// is not shown through the generic views.
enum class CLIProtocol { snippet, section, templateFile, none };

template <typename T>
concept CLISnippetProtocol = T::protocol == CLIProtocol::snippet&& requires(const T& item) {
    { item.name } -> std::convertible_to<QString>;
    { item.systemImage } -> std::convertible_to<QString>;
    { item.content } -> std::convertible_to<QString>;
};

template <typename T>
concept CLISectionProtocol = T::protocol == CLIProtocol::section&& requires(const T& item) {
    { item.name } -> std::convertible_to<QString>;
    { item.systemImage } -> std::convertible_to<QString>;
    { item.isRecommended } -> std::convertible_to<bool>;
};

template <typename T>
concept CLITemplateProtocol = T::protocol == CLIProtocol::templateFile&& requires(const T& item) {
    { item.name } -> std::convertible_to<QString>;
    { item.systemImage } -> std::convertible_to<QString>;
    { item.isRecommended } -> std::convertible_to<bool>;
};
