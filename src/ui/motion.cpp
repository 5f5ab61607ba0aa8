/*
 * Keeps one process-wide flag that decides whether animations run on the clock or jump to their
 * end; start and duration read it at each call.
 */
#include "ui/motion.h"

#include <QAbstractAnimation>

namespace {
bool enabled = true;
} // namespace

namespace motion {

bool isEnabled() {
    return enabled;
}

void setEnabled(bool on) {
    enabled = on;
}

void start(QAbstractAnimation* animation) {
    if (enabled) {
        animation->start();
        return;
    }
    const int total = animation->totalDuration();
    // A negative total duration means the animation loops forever, so there is no end to jump to.
    if (total < 0)
        return;
    animation->start();
    // Reaching the end stops it, which sends `finished`.
    if (animation->state() == QAbstractAnimation::Running)
        animation->setCurrentTime(animation->direction() == QAbstractAnimation::Forward ? total
                                                                                        : 0);
}

int duration(int milliseconds) {
    return enabled ? milliseconds : 0;
}

} // namespace motion
