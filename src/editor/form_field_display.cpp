#include "editor/form_field_display.h"

#include "platform/text.h"

FormFieldDisplay FormFieldDisplay::make(const std::optional<QString>& label, const QString& text,
                                        const std::optional<ValidationState>& validation,
                                        std::optional<int> characterLimit,
                                        const std::optional<QString>& helpText) {
    FormFieldDisplay d;
    d.showsLabelRow = label.has_value();
    d.label = label.value_or(QString());
    if (d.showsLabelRow && characterLimit) {
        const qsizetype count = textutil::graphemeCount(text);
        d.counterText = QStringLiteral("%1/%2").arg(count).arg(*characterLimit);
        d.counterOverLimit = count > *characterLimit;
    }
    if (validation) {
        if (d.showsLabelRow)
            d.indicator = ValidationIndicator::lookFor(*validation);
        d.errorLines = validation->errors;
        d.warningLines = validation->warnings;
    }
    d.helpText = helpText;
    return d;
}
