#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Vec3.h"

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

// The camera the picture is drawn from: the active one of the highest depth.
const Camera* drawing_camera(const Scene& scene);

// Where a world point shows on a view `width` × `height` drawn through the
// camera (x right, y down from the top left, in the view's units); nothing
// when the point lies behind the camera. A point outside the view comes
// out beyond its edges.
struct ViewPoint {
    float x = 0.0f;
    float y = 0.0f;
};
std::optional<ViewPoint> view_point(const Camera& camera, const Vec3& world, float width, float height);

}  // namespace platform
