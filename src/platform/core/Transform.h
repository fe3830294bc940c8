#pragma once

#include <cstdint>

#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"

namespace platform {

class GameObject;

// Local position, rotation and scale of an object; world values are derived
// from the parent chain on demand (scenes are small, and this keeps a moved
// parent from ever leaving a stale child behind).
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    const Vec3& local_position() const { return local_position_; }
    const Quat& local_rotation() const { return local_rotation_; }
    const Vec3& local_scale() const { return local_scale_; }
    void set_local_position(const Vec3& p) {
        local_position_ = p;
        touch();
    }
    void set_local_rotation(const Quat& q) {
        local_rotation_ = q.normalized();
        touch();
    }
    void set_local_euler(const Vec3& deg) {
        local_rotation_ = Quat::euler(deg);
        touch();
    }
    void set_local_scale(const Vec3& s) {
        local_scale_ = s;
        touch();
    }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossy_scale() const;
    void set_position(const Vec3& world);
    void set_rotation(const Quat& world);

    Vec3 forward() const { return rotation().rotate(Vec3::forward()); }
    Vec3 right() const { return rotation().rotate(Vec3::right()); }
    Vec3 up() const { return rotation().rotate(Vec3::up()); }

    // Turns about a world-space axis through the object's own origin.
    void rotate_world(const Vec3& axis, float degrees);
    // Turns about an axis given in the object's own frame.
    void rotate_local(const Vec3& axis, float degrees);
    void translate_world(const Vec3& delta) { set_position(position() + delta); }

    Vec3 transform_point(const Vec3& local) const;          // local → world
    Vec3 inverse_transform_point(const Vec3& world) const;  // world → local

    GameObject& game_object() const { return owner_; }

    // Every change of a transform (and a new parent) takes the next tick of
    // one clock. An object whose own and ancestors' ticks are all at or
    // before a moment has not moved since then: systems that mirror poses
    // (physics) learn that without working out where the object is.
    std::uint64_t changed_at() const { return changed_at_; }
    static std::uint64_t now() { return clock_; }

private:
    friend class GameObject;  // a new parent moves the object too
    void touch() { changed_at_ = ++clock_; }

    // The game thread's clock: one engine, one thread.
    inline static std::uint64_t clock_ = 0;
    std::uint64_t changed_at_ = 0;
    GameObject& owner_;
    Vec3 local_position_{};
    Quat local_rotation_{};
    Vec3 local_scale_{1, 1, 1};
};

}  // namespace platform
