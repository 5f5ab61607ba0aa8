/*
 * Wraps a QLineEdit in the shared field frame and rebuilds the frame's display (label, counter,
 * validation, help) from the stored settings and the current text. Each setter stores one value
 * and then calls refresh. User typing refreshes first and then re-emits the text unchanged.
 */
#include "editor/form_text_field.h"

#include "ui/one_line_validator.h"

#include <QLineEdit>

#include <limits>

FormTextField::FormTextField(const QString& label, const QString& placeholder,
                             std::optional<ValidationState> validation,
                             std::optional<int> characterLimit, std::optional<QString> helpText,
                             QWidget* parent)
    : FormFieldFrame(parent)
    , m_label(label)
    , m_validation(std::move(validation))
    , m_limit(characterLimit)
    , m_helpText(std::move(helpText)) {
    m_edit = new QLineEdit(this);
    m_edit->setPlaceholderText(placeholder);
    // The default cap of 32767 would silently cut a long value.
    m_edit->setMaxLength(std::numeric_limits<int>::max());
    new OneLineValidator(m_edit);
    setInput(m_edit);
    // textEdited fires for the user's changes only, never for setText.
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& text) {
        refresh();
        emit textEdited(text);
    });
    refresh();
}

QString FormTextField::text() const {
    return m_edit->text();
}

void FormTextField::setText(const QString& text) {
    // Returning early skips QLineEdit::setText, which clears the selection and the undo history
    // and moves the caret to the end even when the text is the same.
    if (m_edit->text() == text)
        return;
    m_edit->setText(text);
    refresh();
}

void FormTextField::setValidation(const std::optional<ValidationState>& validation) {
    m_validation = validation;
    refresh();
}

void FormTextField::setCharacterLimit(std::optional<int> limit) {
    m_limit = limit;
    refresh();
}

void FormTextField::setHelpText(const std::optional<QString>& helpText) {
    m_helpText = helpText;
    refresh();
}

// The text is read from the edit on each call, so the display is the same whether the change came
// from typing or from setText.
void FormTextField::refresh() {
    applyDisplay(FormFieldDisplay::make(m_label, m_edit->text(), m_validation, m_limit, m_helpText),
                 m_validation);
}
