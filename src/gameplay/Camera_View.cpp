#include "gameplay/Camera_View.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

const platform::Camera* Camera_View::current(const platform::RefList<platform::Camera>& cameras) {
    const platform::Camera* best = nullptr;
    for (const platform::Camera* c : cameras) {
        if (!c->game_object().active_in_hierarchy()) continue;
        if (best == nullptr || c->depth > best->depth) best = c;
    }
    return best;
}

Camera_View::Seen Camera_View::see(const platform::Camera& camera, const platform::Vec3& point, float aspect) {
    const platform::Transform& eye = camera.game_object().transform();
    const platform::Vec3 local = eye.rotation().inverse().rotate(point - eye.position());
    const float half_height = std::tan(camera.fov_degrees * 3.14159265f / 360.0f);
    Seen seen;
    // Nearer than the near plane counts as behind: it cannot be drawn.
    seen.ahead = local.z > camera.near_clip;
    const float depth = std::fabs(local.z) > 1e-4f ? std::fabs(local.z) : 1e-4f;
    seen.x = local.x / (depth * half_height * aspect);
    seen.y = local.y / (depth * half_height);
    return seen;
}
