#pragma once

#include "editor/form_field_frame.h"
#include "editor/validation_state.h"

#include <QString>

#include <optional>

class QLineEdit;

// A labelled single-line field with an optional character counter, validation
// indicator and messages, and help text. Every user edit is reported at once
// and unchanged (nothing is trimmed or cut at the limit).
class FormTextField : public FormFieldFrame {
    Q_OBJECT
public:
    FormTextField(const QString& label, const QString& placeholder,
                  std::optional<ValidationState> validation = std::nullopt,
                  std::optional<int> characterLimit = std::nullopt,
                  std::optional<QString> helpText = std::nullopt, QWidget* parent = nullptr);

    QString text() const;
    // Shows a value without reporting it as an edit.
    void setText(const QString& text);
    void setValidation(const std::optional<ValidationState>& validation);
    void setCharacterLimit(std::optional<int> limit);
    void setHelpText(const std::optional<QString>& helpText);

    QLineEdit* lineEdit() const { return m_edit; }

signals:
    void textEdited(const QString& text);

private:
    void refresh();

    QString m_label;
    std::optional<ValidationState> m_validation;
    std::optional<int> m_limit;
    std::optional<QString> m_helpText;
    QLineEdit* m_edit = nullptr;
};
