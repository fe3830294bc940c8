#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Vec3.h"

namespace platform {

enum class ColliderShape { Box, Sphere, Capsule };

// A collision shape on its object, in the object's frame (scaled by the
// object's world scale). A trigger reports contacts and does not push.
// Objects without a Rigidbody are static, or kinematic when moved by code:
// the physics world follows their transform (parents included) every step.
// The shape, size, centre, trigger flag and friction are read when the world
// first builds the collider, at the first physics step or query after it was
// added; the layer is read by every query.
class Collider : public Component {
public:
    Collider(ColliderShape shape, Vec3 size, bool is_trigger = false, Vec3 center = {})
        : shape(shape), size(size), center(center), is_trigger(is_trigger) {}

    ColliderShape shape;
    // Box: full extents; Sphere: x = radius; Capsule: x = radius, y = full height (along local y).
    Vec3 size;
    Vec3 center;
    bool is_trigger;
    // Bit of the layer mask that ray tests filter on (1 = default).
    std::uint32_t layer = 1;
    float friction = 0.6f;
    float bounciness = 0.0f;

    // Handle of the physics world's body; owned by the world.
    void* body_handle = nullptr;
};

}  // namespace platform
