/*
 * Derives world values by recursing up the parent chain, and turns world values back into local
 * ones for the setters. Only local values are stored, so each setter converts first and then calls
 * touch() to mark the move.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

namespace platform {

namespace {
const Transform* parent_of(const Transform& t) {
    GameObject* parent = t.game_object().parent();
    return parent ? &parent->transform() : nullptr;
}
}  // namespace

Vec3 Transform::transform_point(const Vec3& local) const {
    // Scale, then rotation, then translation: with scale 2, no rotation and position (1,0,0), the
    // point (3,0,0) becomes (7,0,0) in the parent's frame.
    Vec3 p = local_rotation_.rotate(local.scaled(local_scale_)) + local_position_;
    if (const Transform* parent = parent_of(*this)) return parent->transform_point(p);
    return p;
}

Vec3 Transform::inverse_transform_point(const Vec3& world) const {
    Vec3 p = world;
    if (const Transform* parent = parent_of(*this)) p = parent->inverse_transform_point(world);
    p = local_rotation_.inverse().rotate(p - local_position_);
    // A zero scale flattens its axis and the local value is lost, so 0 stands in for an infinity
    // or NaN.
    auto safe_div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {safe_div(p.x, local_scale_.x), safe_div(p.y, local_scale_.y), safe_div(p.z, local_scale_.z)};
}

Vec3 Transform::position() const {
    if (const Transform* parent = parent_of(*this)) return parent->transform_point(local_position_);
    return local_position_;
}

Quat Transform::rotation() const {
    if (const Transform* parent = parent_of(*this)) return (parent->rotation() * local_rotation_).normalized();
    return local_rotation_;
}

Vec3 Transform::lossy_scale() const {
    if (const Transform* parent = parent_of(*this)) return parent->lossy_scale().scaled(local_scale_);
    return local_scale_;
}

void Transform::set_position(const Vec3& world) {
    if (const Transform* parent = parent_of(*this)) {
        local_position_ = parent->inverse_transform_point(world);
    } else {
        local_position_ = world;
    }
    touch();
}

void Transform::set_rotation(const Quat& world) {
    if (const Transform* parent = parent_of(*this)) {
        // World rotation is parent * local, so the parent's inverse goes on the left.
        local_rotation_ = (parent->rotation().inverse() * world).normalized();
    } else {
        local_rotation_ = world.normalized();
    }
    touch();
}

void Transform::rotate_world(const Vec3& axis, float degrees) {
    // The turn multiplies from the left to act in world axes; rotate_local() puts it on the right
    // to act in the object's own.
    set_rotation(Quat::angle_axis(degrees, axis) * rotation());
}

void Transform::rotate_local(const Vec3& axis, float degrees) {
    local_rotation_ = (local_rotation_ * Quat::angle_axis(degrees, axis)).normalized();
    touch();
}

}  // namespace platform
