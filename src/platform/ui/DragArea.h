#pragma once

#include "platform/ui/Widget.h"

namespace platform {

// An invisible stretch of the screen for looking around: it follows the
// finger that lands on it, and each step the finger makes goes to the
// engine's input as a look delta (Input::look_x / look_y), in canvas units.
// Put it at the bottom of the canvas order so that every button and stick
// drawn over it keeps its taps.
//
// The pointer routing tells a control where its finger goes, not which
// finger it is: a second finger landing on the area takes it over, and a
// step too long to be one finger's (from one finger to the other) is let go.
class DragArea : public Widget {
public:
    using Widget::Widget;
    static constexpr float kLongestStep = 400.0f;  // canvas units between two pointer events

    bool follows_pointer() const override { return true; }
    void pointer_down(float x, float y) override;
    void pointer_moved(float x, float y) override;
    void pointer_up() override;

private:
    int fingers_ = 0;
    float last_x_ = 0.0f;
    float last_y_ = 0.0f;
};

}  // namespace platform
