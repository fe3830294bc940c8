#pragma once

#include "platform/core/Input.h"

namespace platform {

class Scene;

// Where the keys that work the screen's widgets go (the back key presses
// the screen's back button). The widget layer installs one on the engine,
// so a window and a headless run act on a key alike.
class InputRouting {
public:
    virtual ~InputRouting() = default;
    // In a frame's input sampling, before anything else in the frame: each
    // key that went down in it.
    virtual void key_went_down(Scene& scene, Key key) = 0;
};

}  // namespace platform
