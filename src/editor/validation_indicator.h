#pragma once

#include "editor/validation_state.h"
#include "platform/named_color.h"

#include <QLabel>
#include <QString>

// The validity symbol of a form field.
class ValidationIndicator : public QLabel {
    Q_OBJECT
public:
    struct Look {
        QString symbol;
        NamedColor color;
        bool operator==(const Look&) const = default;
    };
    // Only `isValid` and `warnings` decide; errors play no part.
    static Look lookFor(const ValidationState& state);

    explicit ValidationIndicator(QWidget* parent = nullptr);

    void setState(const ValidationState& state);
    const ValidationState& state() const { return m_state; }
    Look look() const { return lookFor(m_state); }

protected:
    void changeEvent(QEvent* event) override;

private:
    void render();

    ValidationState m_state;
};
