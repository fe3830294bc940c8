#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/Input.h"

namespace platform {

// What the window reports, already free of SDL: pointers in drawable pixels
// (the mouse is pointer -1, each finger its own id), keys as engine keys.
struct WindowEvent {
    enum class Kind { Quit, Pause, Resume, PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Resized };
    Kind kind = Kind::Quit;
    std::int64_t pointer = 0;
    float x = 0.0f;
    float y = 0.0f;
    std::optional<Key> key;

    static constexpr std::int64_t kMouse = -1;
};

}  // namespace platform
