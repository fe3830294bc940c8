#pragma once

#include "platform/core/Component.h"

namespace platform {

// The renderer draws from the active camera with the highest depth.
class Camera : public Component {
public:
    explicit Camera(float depth = 0.0f, float fov_degrees = 60.0f) : depth(depth), fov_degrees(fov_degrees) {}
    float depth;
    float fov_degrees;
    float near_clip = 0.1f;
    float far_clip = 500.0f;
};

}  // namespace platform
