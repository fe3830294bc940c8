/*
 * Finds the nearest solid collider along a ray or a swept sphere in up to two passes. Bullet's
 * search picks the collider through callbacks that drop triggers, other layers and the ignored
 * subtree; for rays, a hit on a box or sphere is then worked out again from the object's current
 * transform. The scene-level functions look up the world, which forwards to its Impl. Each query
 * first applies pending rebuilds, except while Bullet is stepping, so colliders just added are
 * found. An empty result covers a miss, a missing world and a zero direction or length alike.
 */
#include "platform/physics/PhysicsQueries.h"

// Rays and sphere sweeps against the solid colliders of a layer mask: the
// scene's own functions, the world's, and the filters and exact shapes they
// share with Bullet's own queries.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace platform {

using namespace physics_detail;

namespace {

// Which collider a query hit on `object`, or null when it must be skipped.
ColliderEntry* hit_collider(const btCollisionObject* object, int child, std::uint32_t mask,
                            const GameObject* ignore) {
    ColliderEntry* entry = nullptr;
    if (object->getUserIndex() == kKindCollider) {
        entry = static_cast<ColliderEntry*>(object->getUserPointer());
    } else if (object->getUserIndex() == kKindBody) {
        const auto& body = *static_cast<const BodyEntry*>(object->getUserPointer());
        // A body whose colliders are all triggers, or that has none, has an empty compound and so
        // nothing solid to report.
        if (body.children.empty()) return nullptr;
        // The child number indexes the body's parts in the order build_body() added them. Without
        // a usable number, such as the -1 passed when Bullet gives no shape info, the first part
        // stands in for the body.
        if (child < 0 || child >= static_cast<int>(body.children.size())) child = 0;
        entry = body.children[static_cast<std::size_t>(child)];
    }
    if (entry == nullptr || entry->collider->is_trigger) return nullptr;
    // The layer is read from the component itself, so a change counts at the next query without a
    // rebuild. Layer 4 passes mask 5 (4 & 5 = 4) but not mask 3 (4 & 3 = 0).
    if ((entry->collider->layer & mask) == 0) return nullptr;
    if (under(*entry->object, ignore)) return nullptr;
    return entry;
}

// The coarse test, made before Bullet looks at the shapes. At this point the part that would be
// struck is unknown, so a body passes if at least one part could count; addSingleResult() judges
// the actual part later.
bool may_hit(const btCollisionObject* object, std::uint32_t mask, const GameObject* ignore) {
    if (object->getUserIndex() == kKindBody) {
        const auto& body = *static_cast<const BodyEntry*>(object->getUserPointer());
        return std::any_of(body.children.begin(), body.children.end(), [&](const ColliderEntry* c) {
            return (c->collider->layer & mask) != 0 && !under(*c->object, ignore);
        });
    }
    return hit_collider(object, -1, mask, ignore) != nullptr;
}

// Bullet's closest-ray and closest-sweep callbacks differ only in their
// result types; both pass over objects outside the mask or under `ignore`
// and keep the collider that was hit.
template <class Closest, class Result, const btCollisionObject* Result::*kHitObject>
struct FilteredQuery : Closest {
    FilteredQuery(const btVector3& from, const btVector3& to, std::uint32_t mask, const GameObject* ignore)
        : Closest(from, to), mask(mask), ignore(ignore) {}
    std::uint32_t mask;
    const GameObject* ignore;
    // Stays null until a hit passes the filter; closest_hit() dereferences it, so callers check it
    // first.
    ColliderEntry* collider = nullptr;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return may_hit(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, ignore);
    }
    btScalar addSingleResult(Result& r, bool normal_in_world) override {
        // For a compound shape Bullet puts the child's index into m_triangleIndex.
        const int child = r.m_localShapeInfo != nullptr ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderEntry* hit = hit_collider(r.*kHitObject, child, mask, ignore);
        // Handing back the unchanged fraction tells Bullet to search on at the same range, so a
        // filtered part does not hide a solid one behind it.
        if (hit == nullptr) return this->m_closestHitFraction;
        // Bullet reports a hit only when it is no farther than the closest so far, so the last
        // collider stored here is the nearest.
        collider = hit;
        return Closest::addSingleResult(r, normal_in_world);
    }
    // The closest hit as Bullet found it, along a query `max_distance` long.
    RayHit closest_hit(float max_distance) const {
        RayHit hit;
        hit.collider = collider->collider;
        hit.point = to_vec(this->m_hitPointWorld);
        hit.normal = to_vec(this->m_hitNormalWorld).normalized();
        // The fraction runs from 0 at the start to 1 at the end: 0.25 of an 8 m query is 2 m.
        hit.distance = static_cast<float>(this->m_closestHitFraction) * max_distance;
        return hit;
    }
};
using RayQuery = FilteredQuery<btCollisionWorld::ClosestRayResultCallback, btCollisionWorld::LocalRayResult,
                               &btCollisionWorld::LocalRayResult::m_collisionObject>;
using SweepQuery =
    FilteredQuery<btCollisionWorld::ClosestConvexResultCallback, btCollisionWorld::LocalConvexResult,
                  &btCollisionWorld::LocalConvexResult::m_hitCollisionObject>;

// Bullet's ray against a convex shape is good to about a millimetre; boxes
// and spheres (nearly all of the park) are intersected exactly instead, at
// the collider's current pose, so that feet stand exactly on a floor.
std::optional<RayHit> exact_hit(const Collider& c, const Vec3& origin, const Vec3& dir, float max_distance) {
    const Pose pose = pose_of(c.game_object());
    // The same centre, and below the same radius and half extents, as collider_transform() and
    // make_shape() use, apart from their minimum size; they have to agree or the two passes would
    // see different shapes.
    const Vec3 centre = pose.position + pose.rotation.rotate(c.center.scaled(pose.scale));
    const Vec3 s{std::fabs(pose.scale.x), std::fabs(pose.scale.y), std::fabs(pose.scale.z)};
    if (c.shape == ColliderShape::Sphere) {
        const float r = c.size.x * std::max({s.x, s.y, s.z});
        const Vec3 m = origin - centre;
        // Solves |m + t·dir| = r for t, with dir of unit length. From 5 m away, straight at a
        // sphere of radius 1: b = -5, disc = 25 - 24 = 1, t = 5 - 1 = 4.
        const float b = m.dot(dir);
        const float disc = b * b - (m.dot(m) - r * r);
        if (disc < 0.0f) return std::nullopt;
        const float t = -b - std::sqrt(disc);
        // A negative t means the sphere lies behind the origin or the origin is inside it; neither
        // is a hit here.
        if (t < 0.0f || t > max_distance) return std::nullopt;
        RayHit hit;
        hit.point = origin + dir * t;
        hit.normal = (hit.point - centre).normalized();
        hit.distance = t;
        return hit;
    }
    // Capsules have no exact form here, so raycast() keeps Bullet's answer for them.
    if (c.shape != ColliderShape::Box) return std::nullopt;
    const Quat inverse = pose.rotation.inverse();
    // The ray is turned into the box's frame, where the faces are axis-aligned. Rotation keeps
    // lengths, so a t found there is also the distance in the world.
    const Vec3 o = inverse.rotate(origin - centre);
    const Vec3 d = inverse.rotate(dir);
    const Vec3 half = c.size.scaled(s) * 0.5f;
    const float os[3] = {o.x, o.y, o.z};
    const float ds[3] = {d.x, d.y, d.z};
    const float hs[3] = {half.x, half.y, half.z};
    // Slab test: the ray is inside the box from its latest entry into a pair of faces, t_in, until
    // its earliest exit, t_out. From y = 3 straight down onto a box of half height 1, t0 = 4 and
    // t1 = 2 are swapped, giving entry at 2 through the +y face.
    float t_in = -1e30f;
    float t_out = 1e30f;
    int axis = -1;
    float sign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces would divide by almost zero; it can hit only if it
        // already runs between them.
        if (std::fabs(ds[i]) < 1e-9f) {
            if (os[i] < -hs[i] || os[i] > hs[i]) return std::nullopt;
            continue;
        }
        float t0 = (-hs[i] - os[i]) / ds[i];
        float t1 = (hs[i] - os[i]) / ds[i];
        float face = -1.0f;
        if (t0 > t1) {
            std::swap(t0, t1);
            face = 1.0f;
        }
        if (t0 > t_in) {
            t_in = t0;
            axis = i;
            sign = face;
        }
        t_out = std::min(t_out, t1);
    }
    // Entry after exit is a miss, and a negative entry means the origin is inside the box or past
    // it.
    if (axis < 0 || t_in > t_out || t_in < 0.0f || t_in > max_distance) return std::nullopt;
    Vec3 local_normal{};
    (axis == 0 ? local_normal.x : axis == 1 ? local_normal.y : local_normal.z) = sign;
    RayHit hit;
    hit.point = origin + dir * t_in;
    hit.normal = pose.rotation.rotate(local_normal);
    hit.distance = t_in;
    return hit;
}

}  // namespace

std::optional<RayHit> PhysicsWorld::Impl::raycast(const Vec3& origin, const Vec3& direction, float max_distance,
                                                  std::uint32_t mask, const GameObject* ignore) {
    const Vec3 dir = direction.normalized();
    // Written as a negated comparison so that a NaN length is refused as well.
    if (dir == Vec3{} || !(max_distance > 0.0f)) return std::nullopt;
    // A rebuild removes and frees Bullet's objects, which must not happen in the middle of its own
    // step.
    if (!stepping) flush();
    if (!bullet) return std::nullopt;
    const btVector3 from = to_bt(origin);
    const btVector3 to = to_bt(origin + dir * max_distance);
    RayQuery query(from, to, mask, ignore);
    bullet->world.rayTest(from, to, query);
    if (!query.hasHit() || query.collider == nullptr) return std::nullopt;
    // Allow for the collider having moved since Bullet last saw it.
    const float reach = max_distance + 1.0f;
    if (auto exact = exact_hit(*query.collider->collider, origin, dir, reach);
        exact && exact->distance <= max_distance) {
        exact->collider = query.collider->collider;
        return exact;
    }
    // Reached for capsules, and when the exact test finds no hit within range, for instance
    // because the ray starts inside the shape.
    return query.closest_hit(max_distance);
}

std::optional<RayHit> PhysicsWorld::Impl::sphere_cast(const Vec3& origin, float radius, const Vec3& direction,
                                                      float max_distance, std::uint32_t mask,
                                                      const GameObject* ignore) {
    const Vec3 dir = direction.normalized();
    if (dir == Vec3{} || !(max_distance > 0.0f) || !(radius > 0.0f)) return std::nullopt;
    if (!stepping) flush();
    if (!bullet) return std::nullopt;
    btSphereShape sphere(radius);
    const btVector3 from = to_bt(origin);
    const btVector3 to = to_bt(origin + dir * max_distance);
    SweepQuery query(from, to, mask, ignore);
    const btTransform a(btQuaternion::getIdentity(), from);
    const btTransform b(btQuaternion::getIdentity(), to);
    bullet->world.convexSweepTest(&sphere, a, b, query);
    if (!query.hasHit() || query.collider == nullptr) return std::nullopt;
    // The point is where the surfaces touch, while the distance is the travel of the centre: a
    // sphere of radius 0.5 sent at a wall 3 m away gets about 2.5 m.
    return query.closest_hit(max_distance);
}

std::optional<RayHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float max_distance,
                                            std::uint32_t layer_mask, const GameObject* ignore) {
    return impl_->raycast(origin, direction, max_distance, layer_mask, ignore);
}

std::optional<RayHit> PhysicsWorld::sphere_cast(const Vec3& origin, float radius, const Vec3& direction,
                                                float max_distance, std::uint32_t layer_mask,
                                                const GameObject* ignore) {
    return impl_->sphere_cast(origin, radius, direction, max_distance, layer_mask, ignore);
}

std::optional<RayHit> raycast_down(Scene& scene, const Vec3& origin, float max_distance, std::uint32_t layer_mask,
                                   const GameObject* ignore) {
    return raycast(scene, origin, {0.0f, -1.0f, 0.0f}, max_distance, layer_mask, ignore);
}

std::optional<RayHit> raycast(Scene& scene, const Vec3& origin, const Vec3& direction, float max_distance,
                              std::uint32_t layer_mask, const GameObject* ignore) {
    // Null when the scene has no physics or its physics is of another type; both count as no hit.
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
