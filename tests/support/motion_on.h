#pragma once

#include "ui/motion.h"

// The tests run with motion off (see test_main.cpp); a test of an animation's
// own course turns it on for its lifetime.
class MotionOn {
public:
    MotionOn() { motion::setEnabled(true); }
    ~MotionOn() { motion::setEnabled(false); }
    MotionOn(const MotionOn&) = delete;
    MotionOn& operator=(const MotionOn&) = delete;
};
