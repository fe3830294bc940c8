/*
 * Picks the camera a scene is drawn through and projects world points onto its picture: into the
 * camera's frame, through the perspective divide, then into view units.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Quat.h"
#include "platform/core/Scene.h"

namespace platform {

const Camera* drawing_camera(const Scene& scene) {
    const Camera* best = nullptr;
    for (const Camera* c : scene.find_components<Camera>(false)) {
        // Strictly greater, so of equal depths the first one found stays.
        if (best == nullptr || c->depth > best->depth) best = c;
    }
    return best;
}

std::optional<ViewPoint> view_point(const Camera& camera, const Vec3& world, float width, float height) {
    const Transform& t = camera.game_object().transform();
    const Vec3 local = t.rotation().inverse().rotate(world - t.position());
    if (local.z <= camera.near_clip) return std::nullopt;
    // The field of view is the vertical one, as the renderer's projection takes it.
    const float half = std::tan(camera.fov_degrees * 3.14159265f / 360.0f);
    const float aspect = width / height;
    const float nx = local.x / (local.z * half * aspect);
    // At 60 degrees `half` is about 0.577: a point 10 ahead and 5.77 up gives ny 1, which lands on
    // y 0, the top edge.
    const float ny = local.y / (local.z * half);
    return ViewPoint{(nx + 1.0f) * 0.5f * width, (1.0f - ny) * 0.5f * height};
}

}  // namespace platform
