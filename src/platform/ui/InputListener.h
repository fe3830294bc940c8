#pragma once

#include <cstdint>

#include "platform/core/Input.h"

namespace platform {

// Hears what a player does as the window hands it to the game, between
// frames: fingers in canvas units, keys, focus, and the end of the session
// by the window (its close, or a frame limit) rather than by the game.
class InputListener {
public:
    virtual ~InputListener() = default;
    virtual void pointer_down(std::int64_t pointer, float x, float y) = 0;
    virtual void pointer_moved(std::int64_t pointer, float x, float y) = 0;
    virtual void pointer_up(std::int64_t pointer, float x, float y) = 0;
    virtual void key(Key key, bool down) = 0;
    virtual void focus(bool lost) = 0;
    virtual void closed() = 0;
};

}  // namespace platform
