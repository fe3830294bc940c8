#pragma once

// Inside the physics world (not for the game): what a world holds, shared by
// its bodies and sync (PhysicsWorld.cpp) and its queries (PhysicsQueries.cpp).

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/physics/PhysicsEntries.h"
#include "platform/physics/PhysicsQueries.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/TriggerContacts.h"

namespace platform {

class Component;
class Scene;

class PhysicsWorld::Impl {
public:
    using ColliderEntry = physics_detail::ColliderEntry;
    using BodyEntry = physics_detail::BodyEntry;

    explicit Impl(Scene& scene) : scene(scene) {}
    ~Impl() { teardown(); }

    Scene& scene;
    std::unique_ptr<physics_detail::BulletWorld> bullet;  // made by the first rebuild with anything in it
    Vec3 gravity{0.0f, -9.81f, 0.0f};

    // What the scene has registered, in the order it was added.
    std::vector<Collider*> known_colliders;
    std::vector<Rigidbody*> known_bodies;
    std::unordered_map<const Collider*, std::uint64_t> collider_ids;
    std::unordered_map<const Rigidbody*, std::uint64_t> body_ids;
    std::uint64_t next_id = 1;
    bool dirty = false;

    // Built from the lists above.
    physics_detail::ColliderEntries colliders;
    physics_detail::BodyEntries bodies;
    std::unordered_map<const Collider*, ColliderEntry*> collider_entry;
    // By object, for activation changes (buttons and panels toggle all the time).
    std::unordered_map<const GameObject*, std::vector<ColliderEntry*>> colliders_of;
    std::unordered_map<const GameObject*, BodyEntry*> body_of;

    physics_detail::TriggerContacts contacts;
    bool stepping = false;

    // Bodies and sync (PhysicsWorld.cpp).
    void register_component(Component& component);
    // Builds the Bullet objects anew when anything was added, removed,
    // turned kinematic or rescaled.
    void flush();
    void set_active(GameObject& object, bool active);
    void destroyed(GameObject& object);
    void place(ColliderEntry& c);
    void teleport(BodyEntry& b, bool box_now = true);
    void step(float dt);
    std::uint64_t state_hash() const;

    // Queries (PhysicsQueries.cpp).
    std::optional<RayHit> raycast(const Vec3& origin, const Vec3& direction, float max_distance, std::uint32_t mask,
                                  const GameObject* ignore);
    std::optional<RayHit> sphere_cast(const Vec3& origin, float radius, const Vec3& direction, float max_distance,
                                      std::uint32_t mask, const GameObject* ignore);

private:
    void teardown();
    void rebuild();
    void build_body(BodyEntry& b);
    void build_standalone(ColliderEntry& c);
    void add_body(BodyEntry& b);
    void add_standalone(ColliderEntry& c);
    void remove(ColliderEntry& c);
    void remove(BodyEntry& b);
    void apply_constraints(BodyEntry& b);
    void sync_in();
    void sync_out();
};

}  // namespace platform
