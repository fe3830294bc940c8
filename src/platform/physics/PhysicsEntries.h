#pragma once

// Inside the physics world (not for the game): the entries that mirror the
// scene's colliders and bodies in Bullet, the Bullet world itself, and the
// conversions and poses all three parts of the world share (bodies and sync
// in PhysicsWorld.cpp, TriggerContacts.cpp, PhysicsQueries.cpp).

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Quat.h"
#include "platform/core/Transform.h"
#include "platform/core/Vec3.h"

namespace platform {

class Collider;
class Rigidbody;

namespace physics_detail {

inline btVector3 to_bt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 to_vec(const btVector3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline btQuaternion to_bt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat to_quat(const btQuaternion& q) {
    Quat r;
    r.w = static_cast<float>(q.w());
    r.x = static_cast<float>(q.x());
    r.y = static_cast<float>(q.y());
    r.z = static_cast<float>(q.z());
    return r;
}

// An object's world pose as the engine computes it; compared exactly, since
// an unmoved object yields the very same floats every time.
struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 scale{1, 1, 1};
    bool operator==(const Pose&) const = default;
};

inline Pose pose_of(const GameObject& object) {
    const Transform& t = object.transform();
    return {t.position(), t.rotation(), t.lossy_scale()};
}

inline btTransform to_bt(const Pose& pose) { return btTransform(to_bt(pose.rotation), to_bt(pose.position)); }

// Triggers sit in the broadphase (for our own overlap queries) but are never
// paired by Bullet, which has no use for them.
constexpr int kTriggerGroup = 1 << 6;
// What a Bullet object's user pointer is: a ColliderEntry or a BodyEntry.
constexpr int kKindCollider = 1;
constexpr int kKindBody = 2;

inline bool live(const GameObject& object) { return !object.destroyed() && object.active_in_hierarchy(); }

inline bool under(const GameObject& object, const GameObject* ignore) {
    return ignore != nullptr && (&object == ignore || object.is_descendant_of(*ignore));
}

struct BodyEntry;

struct ColliderEntry {
    Collider* collider = nullptr;
    GameObject* object = nullptr;
    std::uint64_t id = 0;
    BodyEntry* body = nullptr;  // the Rigidbody on this object or the nearest ancestor with one
    bool in_compound = false;   // a solid part of that body's shape
    int child_index = -1;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> standalone;  // when not in a compound
    bool in_world = false;
    bool follows_dynamic = false;  // carried by a simulated body: placed again after the step
    Pose pose;
    std::uint64_t seen = 0;  // the transforms' clock when `pose` was read
};

struct BodyEntry {
    Rigidbody* rb = nullptr;
    GameObject* object = nullptr;
    std::uint64_t id = 0;
    bool kinematic = false;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderEntry*> children;  // by compound child index
    bool in_world = false;
    Pose pose;
    std::uint64_t seen = 0;  // the transforms' clock when `pose` was read
};

using ColliderEntries = std::vector<std::unique_ptr<ColliderEntry>>;
using BodyEntries = std::vector<std::unique_ptr<BodyEntry>>;

// Bullet's own world. Its pools are kept small (a park has a few dozen
// touching pairs; beyond the pools Bullet allocates as it goes), and it is
// only made once the scene has a collider or a body: a menu never pays for it.
struct BulletWorld {
    static btDefaultCollisionConstructionInfo pools() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 256;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
        return info;
    }
    explicit BulletWorld(const Vec3& gravity)
        : config(pools()), dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config) {
        world.setGravity(to_bt(gravity));
        // Static scenery only changes where we move it, so AABBs are refreshed by hand.
        world.setForceUpdateAllAabbs(false);
    }
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
};

}  // namespace physics_detail
}  // namespace platform
