#pragma once

#include "platform/ui/Widget.h"

namespace platform {

// An on-screen button that acts while it is held (a pedal, a steering
// button), unlike Button, which acts on a tap. Touch input calls press() when
// a finger lands on it and release() when it lifts; hiding it releases it.
//
// A press lifted again within tap_seconds is also counted as a tap, so a
// pedal can be tapped (to set a cruise) as well as held.
class HoldButton : public Widget {
public:
    using Widget::Widget;
    float tap_seconds = 0.35f;

    // The arrow drawn on its face: what holding it does (steer left or
    // right, brake, accelerate), declared by whoever builds it.
    enum class Arrow { None, Left, Right, Down, Up };
    Arrow arrow = Arrow::None;
    // Drawn down though no finger holds it: whatever it drives goes on by itself.
    bool locked = false;

    void press();
    // Lifted: a tap when it was pressed no longer than tap_seconds ago.
    void lift();
    // Let go without a tap (hidden, or the finger taken elsewhere).
    void release() { held_ = false; }
    // Held and on an object active in the hierarchy.
    bool held() const;
    // Taps since the scene started.
    int taps() const { return taps_; }

    void on_disable() override { release(); }

    bool follows_pointer() const override { return true; }
    void pointer_down(float, float) override { press(); }
    void pointer_up() override { lift(); }

private:
    bool held_ = false;
    double pressed_at_ = 0.0;
    int taps_ = 0;
};

}  // namespace platform
