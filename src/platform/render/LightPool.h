#pragma once

#include "platform/core/Component.h"
#include "platform/core/Color.h"

namespace platform {

// The pool of light a lamp or a lit ride throws on the ground, centred on
// its object's origin (put that on the ground under the light): a soft
// bright disc, brightest in the middle. It shows only as far as the sky has
// darkened, like a street lamp.
class LightPool : public Component {
public:
    LightPool(Color color, float radius) : color(color), radius(radius) {}
    Color color;
    float radius;  // metres
};

}  // namespace platform
