#pragma once

#include "editor/validation_indicator.h"
#include "editor/validation_state.h"

#include <QString>
#include <QStringList>

#include <optional>

// What a labelled form field shows around its input, decided from its fields
// alone so it can be checked without painting.
struct FormFieldDisplay {
    bool showsLabelRow = false;
    QString label;
    // "%lld/%lld": characters (graphemes) of the text and the limit.
    std::optional<QString> counterText;
    bool counterOverLimit = false;
    std::optional<ValidationIndicator::Look> indicator;
    QStringList errorLines;
    QStringList warningLines;
    std::optional<QString> helpText;

    bool operator==(const FormFieldDisplay&) const = default;

    // Without a label there is no label row, so neither counter nor indicator;
    // the messages and the help text show regardless.
    static FormFieldDisplay make(const std::optional<QString>& label, const QString& text,
                                 const std::optional<ValidationState>& validation,
                                 std::optional<int> characterLimit,
                                 const std::optional<QString>& helpText);
};
