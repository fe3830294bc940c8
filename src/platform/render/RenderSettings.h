#pragma once

#include "platform/core/Vec3.h"
#include "platform/core/Color.h"

namespace platform {

class Material;

// Scene-wide look: sky, fog, sun and ambient light.
struct RenderSettings {
    Material* skybox = nullptr;
    bool fog = true;
    Color fog_color{0.75f, 0.85f, 0.95f, 1.0f};
    float fog_density = 0.004f;
    Vec3 sun_direction{-0.4f, -1.0f, 0.3f};
    Color sun_color{1.0f, 0.97f, 0.9f, 1.0f};
    float sun_intensity = 1.0f;
    Color ambient{0.45f, 0.47f, 0.52f, 1.0f};
};

}  // namespace platform
