#pragma once

#include "editor/form_field_display.h"

#include <QWidget>

#include <optional>

class QLabel;
class QVBoxLayout;
class ValidationIndicator;

// The stack shared by the single- and multi-line form fields: the label row
// (label, counter, indicator), the input, the validation messages and the help
// text, 6 px apart.
class FormFieldFrame : public QWidget {
    Q_OBJECT
public:
    explicit FormFieldFrame(QWidget* parent = nullptr);

    const FormFieldDisplay& display() const { return m_display; }

protected:
    void setInput(QWidget* input);
    void applyDisplay(const FormFieldDisplay& display,
                      const std::optional<ValidationState>& validation);

private:
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_labelRow = nullptr;
    QLabel* m_label = nullptr;
    QLabel* m_counter = nullptr;
    ValidationIndicator* m_indicator = nullptr;
    QWidget* m_messages = nullptr;
    QLabel* m_help = nullptr;
    FormFieldDisplay m_display;
    bool m_applied = false;
};
