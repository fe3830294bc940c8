#pragma once

#include <cstdint>

#include "platform/core/InputRouting.h"
#include "platform/ui/PointerRouter.h"

namespace platform {

class Engine;
class Scene;

// Fingers, the mouse and the back key on the running scene's widgets: the
// one way in for a window's events and a scenario's taps alike. Pointers
// are in canvas units (1920×1080) and are dropped when the scene changes.
// A finger (any pointer but the mouse) tells the engine's input that the
// player plays by touch.
class UiInput : public InputRouting {
public:
    explicit UiInput(Engine& engine) : engine_(engine) {}

    void pointer_down(std::int64_t pointer, float x, float y);
    void pointer_moved(std::int64_t pointer, float x, float y);
    // True when the release clicked a button.
    bool pointer_up(std::int64_t pointer, float x, float y);
    // Focus lost: every finger lets go.
    void cancel_all();
    bool holding(std::int64_t pointer);

    // Escape (a phone's back key) presses the screen's back or pause button.
    void key_went_down(Scene& scene, Key key) override;

private:
    // The running scene, with the fingers of an ended one forgotten.
    Scene* scene();

    Engine& engine_;
    PointerRouter router_;
    std::uint64_t loads_seen_ = 0;
};

}  // namespace platform
