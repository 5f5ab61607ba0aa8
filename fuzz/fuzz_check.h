#pragma once

#include <QString>

#include <cstdio>
#include <cstdlib>

// Control characters made visible, so a failing text can be read.
inline QString visible(const QString& text) {
    QString out;
    for (QChar c : text) {
        if (c == u'\n')
            out += QStringLiteral("\\n\n");
        else if (c.unicode() < 0x20 || c == u'\\' || (c.unicode() >= 0x7f && c.unicode() < 0xa0) ||
                 c.unicode() == 0x2028 || c.unicode() == 0x2029)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'));
        else
            out += c;
    }
    return out;
}

// Stops the run with both texts when a property fails, so the saved input
// shows the fault.
#define FUZZ_CHECK(condition, first, second)                                                       \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "check failed: %s\n--- first\n%s\n--- second\n%s\n", #condition,  \
                         qUtf8Printable(visible(first)), qUtf8Printable(visible(second)));         \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)
