/*
 * Builds a column of label row, messages and help, with the input slotted in by setInput, and then
 * shows a FormFieldDisplay. applyDisplay remembers the last display applied and skips an equal
 * one; it rebuilds the message rows only when the error or warning lists differ.
 */
#include "editor/form_field_frame.h"

#include "editor/validation_indicator.h"
#include "ui/labels.h"
#include "ui/named_colors.h"
#include "ui/symbol_icon.h"
#include "ui/type_scale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

FormFieldFrame::FormFieldFrame(QWidget* parent)
    : QWidget(parent) {
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(6);

    m_labelRow = new QWidget(this);
    auto* row = new QHBoxLayout(m_labelRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    m_label = makeLabel(QString(), textFont(TextStyle::subheadline, QFont::Bold),
                        NamedColor::primary, m_labelRow);
    row->addWidget(m_label);
    row->addStretch(1);
    m_counter =
        makeLabel(QString(), textFont(TextStyle::caption), NamedColor::secondary, m_labelRow);
    row->addWidget(m_counter);
    m_indicator = new ValidationIndicator(m_labelRow);
    row->addWidget(m_indicator);
    m_layout->addWidget(m_labelRow);

    m_messages = new QWidget(this);
    auto* messages = new QVBoxLayout(m_messages);
    messages->setContentsMargins(0, 0, 0, 0);
    messages->setSpacing(6);
    m_layout->addWidget(m_messages);

    m_help = makeLabel(QString(), textFont(TextStyle::caption), NamedColor::tertiary, this);
    m_help->setWordWrap(true);
    m_layout->addWidget(m_help);
}

void FormFieldFrame::setInput(QWidget* input) {
    // Index 1 is after the label row and before the messages.
    m_layout->insertWidget(1, input);
}

void FormFieldFrame::applyDisplay(const FormFieldDisplay& d,
                                  const std::optional<ValidationState>& validation) {
    // The state goes to the indicator before the equality check, because the display keeps only
    // the indicator's look: a changed state with the same look still reaches it.
    if (validation)
        m_indicator->setState(*validation);
    // m_applied makes the first call apply even when the display equals the default-built
    // m_display.
    if (m_applied && d == m_display)
        return;
    // Worked out before m_display is overwritten, while the old lists can still be compared.
    const bool messagesChanged = !m_applied || d.errorLines != m_display.errorLines ||
                                 d.warningLines != m_display.warningLines;
    m_display = d;
    m_applied = true;

    m_labelRow->setVisible(d.showsLabelRow);
    m_label->setText(d.label);
    m_counter->setVisible(d.counterText.has_value());
    m_counter->setText(d.counterText.value_or(QString()));
    // The count turns red once the text exceeds the limit.
    setLabelColor(m_counter, d.counterOverLimit ? NamedColor::red : NamedColor::secondary);
    m_indicator->setVisible(d.indicator.has_value());

    if (messagesChanged) {
        auto* layout = static_cast<QVBoxLayout*>(m_messages->layout());
        // takeAt(0) until it returns null empties the layout; both the row widget and its layout
        // item are deleted.
        while (QLayoutItem* item = layout->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        for (const QString& error : d.errorLines)
            layout->addWidget(symbolTextRow(QStringLiteral("xmark.circle"), error,
                                            textFont(TextStyle::caption), NamedColor::red));
        for (const QString& warning : d.warningLines)
            layout->addWidget(symbolTextRow(QStringLiteral("exclamationmark.triangle"), warning,
                                            textFont(TextStyle::caption), NamedColor::orange));
        // With no messages the container is hidden, so the layout leaves no gap for it.
        m_messages->setVisible(!d.errorLines.isEmpty() || !d.warningLines.isEmpty());
    }

    m_help->setVisible(d.helpText.has_value());
    m_help->setText(d.helpText.value_or(QString()));
}
