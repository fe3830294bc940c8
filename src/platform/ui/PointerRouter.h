#pragma once

#include <cstdint>
#include <map>

namespace platform {

class Button;
class GameObject;
class Scene;
class Widget;

// Touches and the mouse on the on-screen widgets, in canvas units.
//
// A press picks the topmost widget under the pointer: a button, a control
// that follows its finger (the joystick, a pedal, a steering wheel), or a
// panel that is not see-through (which swallows the touch so nothing behind
// a dialogue reacts; a modal panel does so from the frame it opens, however
// faint, and lets every finger through from the frame it starts to fade
// out, the buttons on it included). Labels, images and panels inside a button count as
// that button; a greyed-out button neither clicks nor hides what is under
// it. The button clicks when the same pointer is released over it (a tap);
// a control hears its finger from press to release wherever it slides.
class PointerRouter {
public:
    // What a finger landing at a point takes.
    struct Taker {
        GameObject* object = nullptr;  // the button, control or panel; null when nothing takes it
        Button* button = nullptr;      // the button a tap there clicks
        Widget* control = nullptr;     // the control a finger there holds
    };
    static Taker taker_at(const Scene& scene, float x, float y);
    // The button a tap at (x, y) would click, or null.
    static Button* button_at(const Scene& scene, float x, float y) { return taker_at(scene, x, y).button; }

    void press(Scene& scene, std::int64_t pointer, float x, float y);
    void move(Scene& scene, std::int64_t pointer, float x, float y);
    // True when the release clicked a button.
    bool release(Scene& scene, std::int64_t pointer, float x, float y);
    // Drops every pointer (scene change, focus lost); a held control lets go.
    void cancel_all();
    // The scene ended: its widgets are gone, so only the records go.
    void forget_all() { held_.clear(); }
    bool holding() const { return !held_.empty(); }
    bool holding(std::int64_t pointer) const { return held_.count(pointer) > 0; }

private:
    struct Held {
        const Scene* scene = nullptr;
        Taker taker;
    };
    static void let_go(const Taker& taker);
    std::map<std::int64_t, Held> held_;
};

}  // namespace platform
