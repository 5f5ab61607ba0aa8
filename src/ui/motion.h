#pragma once

class QAbstractAnimation;

// One switch for every animation of the app. With motion off an animation
// jumps to its end as it starts, so whoever looks next sees the end state and
// nothing waits on the clock (the tests turn it off).
namespace motion {

bool isEnabled();
void setEnabled(bool enabled);

// Starts `animation`. With motion off it ends at once: its last values are
// set and `finished` is sent before this returns. One that never ends (an
// endless loop) is not started at all then.
void start(QAbstractAnimation* animation);

// `milliseconds` with motion on, 0 with it off: for a wait that belongs to an
// animation, such as how long a spinning button keeps turning.
int duration(int milliseconds);

} // namespace motion
