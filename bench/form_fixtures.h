#pragma once

// Shared by the form benchmarks: the large memory file, resident memory, and
// timing one key of a shortcut (Ctrl+Z) the way a user presses it.

#include "harness.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace formbench {

// About 4 MB: 6,000 "##" sections of bullet lines, in the shape the form
// writes them back.
inline QString bigMemoryFile(int headings = 6000, qsizetype target = 4 * 1024 * 1024) {
    QString text;
    const qsizetype perSection = target / headings;
    for (int s = 0; s < headings; ++s) {
        const qsizetype start = text.size();
        text += QStringLiteral("## Section %1\n\n").arg(s + 1);
        int l = 0;
        while (text.size() - start < perSection - 2)
            text += QStringLiteral("- Item %1.%2: keep builds green\n").arg(s + 1).arg(++l);
        text += u'\n';
    }
    return text;
}

// Sends one key with modifiers to `target` as a press and release and times it
// until the event loop is idle, in milliseconds.
inline double timeKey(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QElapsedTimer timer;
    timer.start();
    QKeyEvent shortcut(QEvent::ShortcutOverride, key, modifiers);
    QApplication::sendEvent(target, &shortcut);
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
    harness::settle();
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace formbench
