#pragma once

#include <cstdint>
#include <map>

namespace platform {

class Button;
class DragArea;
class HoldButton;
class Joystick;
class SteeringWheel;
class Scene;

// Touches and the mouse on the on-screen widgets, in canvas units.
//
// A press picks the topmost widget under the pointer: a button, the
// joystick, or a panel that is not see-through (which swallows the touch so
// nothing behind a dialogue reacts). Labels, images and panels inside a
// button count as that button. The button clicks when the same pointer is
// released over it (a tap); the joystick and the steering wheel follow
// their pointer until release; a hold button (a pedal) is held from press to
// release wherever the finger slides meanwhile. A pointer that pressed on a
// drag area (nothing else lying over it there) hands it each of its steps
// until release, each finger its own.
class PointerRouter {
public:
    void press(Scene& scene, std::int64_t pointer, float x, float y);
    void move(Scene& scene, std::int64_t pointer, float x, float y);
    // True when the release clicked a button.
    bool release(Scene& scene, std::int64_t pointer, float x, float y);
    // Drops every pointer (scene change, focus lost); a held joystick centres.
    void cancel_all();
    // The scene ended: its widgets are gone, so only the records go.
    void forget_all() { held_.clear(); }
    bool holding() const { return !held_.empty(); }

    // The button a tap at (x, y) would click, or null.
    static Button* button_at(const Scene& scene, float x, float y);

private:
    struct Hit {
        Button* button = nullptr;
        Joystick* joystick = nullptr;
        HoldButton* hold = nullptr;
        SteeringWheel* wheel = nullptr;
        DragArea* drag = nullptr;
    };
    static Hit hit_test(const Scene& scene, float x, float y);
    struct Held {
        const Scene* scene = nullptr;
        Hit hit;
        float x = 0.0f, y = 0.0f;  // where the pointer was last
    };
    static void let_go(const Hit& hit);
    std::map<std::int64_t, Held> held_;
};

}  // namespace platform
