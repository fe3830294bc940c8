#pragma once

#include "platform/ui/Widget.h"

namespace platform {

// An invisible stretch of the screen for looking around: the pointer
// routing hands it every step of a pointer that pressed on it, and it passes
// the step on to the engine's input as a look delta (Input::look_x /
// look_y), in canvas units. Put it at the bottom of the canvas order so that
// every button and stick drawn over it keeps its taps.
class DragArea : public Widget {
public:
    using Widget::Widget;
    // Pointer side: the pointer moved by (dx, dy) canvas units.
    void drag_by(float dx, float dy);
};

}  // namespace platform
