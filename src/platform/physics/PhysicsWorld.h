#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/core/SceneSystem.h"
#include "platform/core/Vec3.h"
#include "platform/physics/PhysicsQueries.h"

namespace platform {

class Scene;

// A scene's Bullet world. It learns of colliders and rigid bodies as they are
// added to the scene and builds their Bullet objects at the next step or
// query, so that a builder may still set their fields after adding them.
//
// Each fixed step: colliders and kinematic bodies follow their objects'
// world transforms (only what moved is touched); a dynamic body whose object
// was moved by code since the last step is put there; pending velocities,
// forces and constraint changes go in; Bullet steps once; dynamic bodies
// write their pose back to their objects; then trigger contacts are found,
// buffered, and handed out (on_trigger_enter / on_trigger_exit on the
// components of both objects) once Bullet is done with the step.
//
// A contact is between a trigger and another collider on a different object,
// where at least one of the two belongs to a Rigidbody (on its object or an
// ancestor): two pieces of static scenery never report one another.
class PhysicsWorld : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void fixed_step(float dt) override;
    void on_activation_changed(GameObject& object, bool active) override;
    void on_destroyed(GameObject& object) override;
    void on_teleported(GameObject& object) override;
    void on_component_added(Component& component) override;

    std::optional<RayHit> raycast(const Vec3& origin, const Vec3& direction, float max_distance,
                                  std::uint32_t layer_mask, const GameObject* ignore);
    std::optional<RayHit> sphere_cast(const Vec3& origin, float radius, const Vec3& direction,
                                      float max_distance, std::uint32_t layer_mask, const GameObject* ignore);

    // Trigger contacts in force now.
    std::size_t contact_count() const;
    bool in_contact(const Collider& a, const Collider& b) const;
    // Positions, rotations and velocities of every body, for determinism checks.
    std::uint64_t state_hash() const;
    void set_gravity(const Vec3& gravity);

    static PhysicsWorld* of(Scene& scene);

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
