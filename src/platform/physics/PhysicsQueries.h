#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/Vec3.h"

namespace platform {

class Collider;
class Scene;

struct RayHit {
    Collider* collider = nullptr;
    Vec3 point{};
    Vec3 normal{};
    float distance = 0.0f;
};

// Straight down from `origin`, up to `max_distance`, against colliders whose
// layer is in `layer_mask`; triggers are skipped. Nothing when the scene has
// no physics world.
std::optional<RayHit> raycast_down(Scene& scene, const Vec3& origin, float max_distance,
                                   std::uint32_t layer_mask = 0xffffffffu);

}  // namespace platform
