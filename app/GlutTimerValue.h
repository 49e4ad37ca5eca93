// Application layer: the layout of the one int a GLUT timer carries. The low 24 bits name the
// GLUT window, the high 8 bits the window's own value; the value 255 is the window's tick.
// GlutWindow packs it when it asks for a timer, GlutMaster unpacks it when the timer fires.
#pragma once

// Timer value of the window tick; a program's own timers use 0 to 254.
constexpr unsigned char TIMER_TICK = 255;

namespace GlutTimerValue {

constexpr unsigned windowIdBits = 24;
// Window ids above this mask cannot be carried; GLUT hands out small ids.
constexpr unsigned windowIdMask = (1u << windowIdBits) - 1;

constexpr unsigned pack(int windowId, unsigned char value) {
    return (static_cast<unsigned>(windowId) & windowIdMask) | static_cast<unsigned>(value)
                                                                  << windowIdBits;
}

constexpr int windowId(unsigned packed) {
    return static_cast<int>(packed & windowIdMask);
}

constexpr unsigned char value(unsigned packed) {
    return static_cast<unsigned char>(packed >> windowIdBits);
}

} // namespace GlutTimerValue
