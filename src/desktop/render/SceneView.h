#pragma once

#include "desktop/render/Mat4.h"
#include "platform/core/Vec3.h"
#include "platform/core/Color.h"

namespace platform {

// The camera and lighting of one frame's 3D view, shared by its passes.
struct SceneView {
    Mat4 view_proj;
    Mat4 inv_view_proj;
    Vec3 eye;
    Vec3 forward;
    int width = 1;
    int height = 1;
    float fov_degrees = 60.0f;
    float pixels_per_radian = 600.0f;  // on the drawn picture, near the middle
    float near_clip = 0.1f;
    float far_clip = 1000.0f;
    double time = 0.0;
    // Lighting after the sky has had its say (see ScenePass).
    Vec3 sun_dir{0, -1, 0};
    Vec3 sun_color{1, 1, 1};
    Vec3 ambient{0.5f, 0.5f, 0.5f};
    Vec3 fog_color{0.8f, 0.9f, 1.0f};
    float fog_density = 0.0f;
    float darkness = 0.0f;  // 0 by day, 1 under a night sky
    float draw_distance = 200.0f;
};

}  // namespace platform
