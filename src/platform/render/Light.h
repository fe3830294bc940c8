#pragma once

#include "platform/core/Component.h"
#include "platform/core/Color.h"

namespace platform {

// A point light (street lamps at night); the sun lives in RenderSettings.
class Light : public Component {
public:
    Light(Color color, float range, float intensity = 1.0f) : color(color), range(range), intensity(intensity) {}
    Color color;
    float range;
    float intensity;
    // A street lamp is off by day: it shines only as far as the sky has darkened.
    bool only_in_the_dark = false;
};

}  // namespace platform
