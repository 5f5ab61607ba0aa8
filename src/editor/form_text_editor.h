#pragma once

#include "editor/form_field_frame.h"
#include "editor/validation_state.h"

#include <QString>

#include <optional>

class GrowingTextEdit;
class QFrame;

// A multi-line plain-text editor in a rounded box, with an optional label row
// (label, counter, indicator), validation messages and help text. The box
// grows with the text and is never shorter than `minHeight`.
class FormTextEditor : public FormFieldFrame {
    Q_OBJECT
public:
    FormTextEditor(std::optional<QString> label, const QString& placeholder,
                   std::optional<ValidationState> validation = std::nullopt,
                   std::optional<int> characterLimit = std::nullopt, int minHeight = 80,
                   std::optional<QString> helpText = std::nullopt, QWidget* parent = nullptr);

    QString text() const;
    // Shows a value without reporting it as an edit.
    void setText(const QString& text);
    void setValidation(const std::optional<ValidationState>& validation);
    void setCharacterLimit(std::optional<int> limit);
    void setEditorFont(const QFont& font);

    GrowingTextEdit* editor() const { return m_edit; }
    // The placeholder shows exactly while the text is empty.
    bool showsPlaceholder() const;

signals:
    void textEdited(const QString& text);

private:
    void refresh(const QString& text);

    std::optional<QString> m_label;
    std::optional<ValidationState> m_validation;
    std::optional<int> m_limit;
    std::optional<QString> m_helpText;
    QFrame* m_box = nullptr;
    GrowingTextEdit* m_edit = nullptr;
};
