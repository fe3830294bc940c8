#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"

namespace platform {
class Camera;
}

// What the player sees: the camera the park is drawn from (the active one
// with the highest depth, as the renderer picks it, here among the scene's
// cameras listed once at build rather than searched for every frame) and
// where a world point falls in its picture, also behind the eye.
class Camera_View {
public:
    // Where a point falls: x to the right and y up, -1 and 1 at the
    // picture's edges; `ahead` is false for a point behind the eye (its x and
    // y then say which way to turn: the point's side as seen from the eye).
    struct Seen {
        float x = 0.0f;
        float y = 0.0f;
        bool ahead = false;
        bool inside(float margin) const { return ahead && x > -margin && x < margin && y > -margin && y < margin; }
    };

    // The picture's width over its height: the 1920×1080 canvas the UI is
    // laid out on.
    static constexpr float kAspect = 16.0f / 9.0f;

    static const platform::Camera* current(const platform::RefList<platform::Camera>& cameras);
    static Seen see(const platform::Camera& camera, const platform::Vec3& point, float aspect = kAspect);
};
