#pragma once

#include "platform/ui/Widget.h"

namespace platform {

// The on-screen stick: a drag inside it sets the walking axes.
class Joystick : public Widget {
public:
    using Widget::Widget;
    float horizontal = 0.0f;
    float vertical = 0.0f;
    // Pointer side: a drag at canvas point (px, py); release centres the stick.
    void drag_to(float px, float py);
    void release();
    void on_disable() override { release(); }

    bool follows_pointer() const override { return true; }
    void pointer_down(float x, float y) override { drag_to(x, y); }
    void pointer_moved(float x, float y) override { drag_to(x, y); }
    void pointer_up() override { release(); }
};

}  // namespace platform
