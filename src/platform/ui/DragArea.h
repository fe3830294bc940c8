#pragma once

#include "platform/ui/Widget.h"

namespace platform {

// An invisible stretch of the screen for looking around: while a pointer
// that pressed on it moves, each step of the movement goes to the engine's
// input as a look delta (Input::look_x / look_y), in canvas units. Put it at
// the bottom of the canvas order so that every button and stick drawn over
// it keeps its taps.
class DragArea : public Widget {
public:
    using Widget::Widget;
    // Pointer side, in canvas units.
    void press(float px, float py);
    void drag_to(float px, float py);
    void release() { held_ = false; }
    bool held() const { return held_; }
    void on_disable() override { release(); }

private:
    bool held_ = false;
    float last_x_ = 0.0f;
    float last_y_ = 0.0f;
};

}  // namespace platform
