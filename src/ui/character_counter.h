#pragma once

#include "platform/named_color.h"

#include <QString>
#include <QStringView>

// A text's length against a limit, counted in user-perceived characters, as
// the form fields and the creation sheets show it ("12/64").
struct CharacterCounter {
    qsizetype count = 0;
    int limit = 0;

    static CharacterCounter of(QStringView text, int limit);

    bool isOverLimit() const { return count > limit; }
    QString text() const { return QStringLiteral("%1/%2").arg(count).arg(limit); }
    // Secondary within the limit, red beyond it.
    NamedColor color() const { return isOverLimit() ? NamedColor::red : NamedColor::secondary; }
};
