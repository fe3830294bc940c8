#include "platform/physics/PhysicsQueries.h"

#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

std::optional<RayHit> raycast_down(Scene& scene, const Vec3& origin, float max_distance, std::uint32_t layer_mask,
                                   const GameObject* ignore) {
    return raycast(scene, origin, {0.0f, -1.0f, 0.0f}, max_distance, layer_mask, ignore);
}

std::optional<RayHit> raycast(Scene& scene, const Vec3& origin, const Vec3& direction, float max_distance,
                              std::uint32_t layer_mask, const GameObject* ignore) {
    PhysicsWorld* world = PhysicsWorld::of(scene);
    if (world == nullptr) return std::nullopt;
    return world->raycast(origin, direction, max_distance, layer_mask, ignore);
}

std::optional<RayHit> sphere_cast(Scene& scene, const Vec3& origin, float radius, const Vec3& direction,
                                  float max_distance, std::uint32_t layer_mask, const GameObject* ignore) {
    PhysicsWorld* world = PhysicsWorld::of(scene);
    if (world == nullptr) return std::nullopt;
    return world->sphere_cast(origin, radius, direction, max_distance, layer_mask, ignore);
}

}  // namespace platform
