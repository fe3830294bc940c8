#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/Vec3.h"

namespace platform {

class Collider;
class GameObject;
class Scene;

struct RayHit {
    Collider* collider = nullptr;
    Vec3 point{};
    Vec3 normal{};
    float distance = 0.0f;
};

// Straight down from `origin`, up to `max_distance`, against colliders whose
// layer is in `layer_mask`; triggers are skipped, and so are the colliders of
// `ignore` and its descendants (a character testing the ground under itself).
// Nothing when the scene has no physics world.
std::optional<RayHit> raycast_down(Scene& scene, const Vec3& origin, float max_distance,
                                   std::uint32_t layer_mask = 0xffffffffu, const GameObject* ignore = nullptr);

// The same along any direction (normalised here; a zero direction hits nothing).
std::optional<RayHit> raycast(Scene& scene, const Vec3& origin, const Vec3& direction, float max_distance,
                              std::uint32_t layer_mask = 0xffffffffu, const GameObject* ignore = nullptr);

// A sphere of `radius` swept from `origin` along `direction`: the first solid
// collider it would touch. `distance` in the hit is how far the centre gets.
std::optional<RayHit> sphere_cast(Scene& scene, const Vec3& origin, float radius, const Vec3& direction,
                                  float max_distance, std::uint32_t layer_mask = 0xffffffffu,
                                  const GameObject* ignore = nullptr);

}  // namespace platform
