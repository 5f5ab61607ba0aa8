/*
 * Computes a field's display as a plain value from its label, text, validation, limit and help
 * text, so FormFieldFrame can compare and apply it.
 */
#include "editor/form_field_display.h"

#include "ui/character_counter.h"

FormFieldDisplay FormFieldDisplay::make(const std::optional<QString>& label, const QString& text,
                                        const std::optional<ValidationState>& validation,
                                        std::optional<int> characterLimit,
                                        const std::optional<QString>& helpText) {
    FormFieldDisplay d;
    d.showsLabelRow = label.has_value();
    d.label = label.value_or(QString());
    // A count needs both a label row and a limit; a limit without a label shows none.
    if (d.showsLabelRow && characterLimit) {
        const CharacterCounter counter = CharacterCounter::of(text, *characterLimit);
        d.counterText = counter.text();
        d.counterOverLimit = counter.isOverLimit();
    }
    if (validation) {
        // Errors and warnings are copied even without a label, so they still show below the input.
        if (d.showsLabelRow)
            d.indicator = ValidationIndicator::lookFor(*validation);
        d.errorLines = validation->errors;
        d.warningLines = validation->warnings;
    }
    d.helpText = helpText;
    return d;
}
