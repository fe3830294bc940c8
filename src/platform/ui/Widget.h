#pragma once

#include "platform/core/Component.h"
#include "platform/core/Color.h"
#include "platform/ui/Rect.h"

namespace platform {

// Common part of the on-screen widgets: where it sits and its colour. The
// rectangle is in canvas units, relative to the nearest parent widget.
// When drawn and hit by a pointer, the object's transform also counts: its
// local position moves the widget and its children by that many canvas units
// (x right, y down), so LocalX/LocalY tweens slide it, and its local scale
// scales it and its children about its centre (the pulse of a button).
class Widget : public Component {
public:
    explicit Widget(Rect rect = {}, Color color = {}) : rect(rect), color(color) {}
    Rect rect;
    Color color;
    float corner_radius = 24.0f;
    // Screen rectangle in canvas units, parents' offsets added.
    Rect canvas_rect() const;

    // A control that follows the finger that lands on it until the finger
    // lifts (the joystick, a pedal, a steering wheel) says so, and the pointer
    // routing tells it where the finger goes, in canvas units. Buttons click
    // on their own rules; other widgets only stop a finger or let it through.
    virtual bool follows_pointer() const { return false; }
    virtual void pointer_down(float /*x*/, float /*y*/) {}
    virtual void pointer_moved(float /*x*/, float /*y*/) {}
    virtual void pointer_up() {}
};

}  // namespace platform
