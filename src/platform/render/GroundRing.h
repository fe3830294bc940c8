#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace platform {

// A soft ring of light on the ground round its object's origin (put that on
// the ground): it marks a spot to walk to, by day and by night, brightest
// along the middle of its band and fading to nothing at both edges, and it
// breathes gently. The renderer finds the rings of a scene without looking
// through every object: each one tells the scene's drawing data when it wakes.
class GroundRing : public Component {
public:
    GroundRing(Color color, float radius, float width) : color(color), radius(radius), width(width) {}
    Color color;
    float radius;  // metres to the ring's outer edge
    float width;   // metres across its band

    void awake() override;
};

}  // namespace platform
