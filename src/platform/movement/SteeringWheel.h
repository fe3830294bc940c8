#pragma once

#include "platform/ui/Widget.h"

namespace platform {

// An on-screen steering wheel: a drag turns it by the angle of the finger
// around the wheel's centre, up to max_angle either way; letting go centres
// it. value() is the steering, -1 (full left) .. 1 (full right).
//
// With the Slide grip it is a strip steered by dragging left and right
// instead: the finger's sideways distance from where it pressed, full lock at
// `slide_reach` canvas units (the tilt scheme where the device has no tilt
// sensor, as on a desktop with a mouse).
class SteeringWheel : public Widget {
public:
    using Widget::Widget;

    enum class Grip { Turn, Slide };
    Grip grip = Grip::Turn;
    float max_angle = 120.0f;    // degrees of wheel turn for full lock
    float slide_reach = 260.0f;  // Slide: canvas units of drag for full lock

    // Pointer side: a drag at canvas point (px, py); release centres the wheel.
    void drag_to(float px, float py);
    void release();
    float angle() const { return angle_; }  // degrees, clockwise positive
    float value() const;

    void on_disable() override { release(); }

    bool follows_pointer() const override { return true; }
    void pointer_down(float x, float y) override { drag_to(x, y); }
    void pointer_moved(float x, float y) override { drag_to(x, y); }
    void pointer_up() override { release(); }

private:
    float angle_ = 0.0f;
    float grab_angle_ = 0.0f;  // finger angle at the last drag event
    float grab_x_ = 0.0f;      // Slide: where the finger pressed
    bool dragging_ = false;
};

}  // namespace platform
