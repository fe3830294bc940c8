#pragma once

#include "platform/ui/Widget.h"

namespace platform {

// An on-screen button that acts while it is held (a pedal, a steering
// button), unlike Button, which acts on a tap. Touch input calls press() when
// a finger lands on it and release() when it lifts; hiding it releases it.
class HoldButton : public Widget {
public:
    using Widget::Widget;

    // The arrow drawn on its face: what holding it does (steer left or
    // right, brake, accelerate), declared by whoever builds it.
    enum class Arrow { None, Left, Right, Down, Up };
    Arrow arrow = Arrow::None;

    void press();
    void release() { held_ = false; }
    // Held and on an object active in the hierarchy.
    bool held() const;

    void on_disable() override { release(); }

    bool follows_pointer() const override { return true; }
    void pointer_down(float, float) override { press(); }
    void pointer_up() override { release(); }

private:
    bool held_ = false;
};

}  // namespace platform
