#pragma once

#include <QStringList>

// The verdict on one form field. `isValid` alone decides the indicator; the
// messages are listed in their order whatever the verdict.
struct ValidationState {
    bool isValid = true;
    QStringList errors;
    QStringList warnings;

    bool operator==(const ValidationState&) const = default;
};
