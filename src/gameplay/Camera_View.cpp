/*
 * Picks the active camera of highest depth and maps world points into its picture, by projection
 * or, where that gives nothing, from the offset in the eye's own axes.
 */
#include "gameplay/Camera_View.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

const platform::Camera* Camera_View::current(const platform::RefList<platform::Camera>& cameras) {
    const platform::Camera* best = nullptr;
    for (const platform::Camera* c : cameras) {
        if (!c->game_object().active_in_hierarchy()) continue;
        // On equal depths the camera listed first stays; with none active, null comes back.
        if (best == nullptr || c->depth > best->depth) best = c;
    }
    return best;
}

Camera_View::Seen Camera_View::see(const platform::Camera& camera, const platform::Vec3& point, float aspect) {
    Seen seen;
    // On a view two units high, centred: -1 and 1 at its edges.
    if (const std::optional<platform::ViewPoint> p = platform::view_point(camera, point, 2.0f * aspect, 2.0f)) {
        seen.ahead = true;
        // At 16/9 the view is 3.56 wide, so p->x 1.78 gives 0.
        seen.x = p->x / aspect - 1.0f;
        seen.y = 1.0f - p->y;
        return seen;
    }
    // Behind the eye the projection would flip it: what counts is the side.
    const platform::Transform& eye = camera.game_object().transform();
    const platform::Vec3 local = eye.rotation().inverse().rotate(point - eye.position());
    // The floor avoids dividing by zero for a point level with the eye; 60 degrees at z -2 gives
    // 1.15.
    const float depth = std::max(std::abs(local.z), 1e-4f) * std::tan(camera.fov_degrees * 3.14159265f / 360.0f);
    seen.x = local.x / (depth * aspect);
    seen.y = local.y / depth;
    return seen;
}
