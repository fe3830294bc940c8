#pragma once

#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Vec3.h"

namespace platform {

enum class RigidbodyConstraints { None, FreezeAll, FreezeRotation };

// Makes its object's colliders, and those of descendants without a body of
// their own, one simulated body: gravity, velocity, forces. Velocities and
// poses are synced with the physics world every fixed step; a game script
// that moves the object by its transform moves the body (a teleport).
class Rigidbody : public Component {
public:
    explicit Rigidbody(float mass = 1.0f) : mass(mass) {}

    float mass;
    bool use_gravity = true;
    bool is_kinematic = false;  // moved by code only, still pushes others
    float linear_damping = 0.05f;
    float angular_damping = 0.05f;

    Vec3 velocity() const { return velocity_; }
    void set_velocity(const Vec3& v);
    // Radians per second about each world axis, as the physics world keeps it.
    Vec3 angular_velocity() const { return angular_velocity_; }
    void set_angular_velocity(const Vec3& v);
    // Applied over the next physics step (newtons), at the centre of mass.
    void add_force(const Vec3& force);
    // An instant change of momentum.
    void add_impulse(const Vec3& impulse);
    void add_torque(const Vec3& torque);
    RigidbodyConstraints constraints() const { return constraints_; }
    void set_constraints(RigidbodyConstraints c);

    // Physics world side.
    Vec3 take_force() { return std::exchange(pending_force_, Vec3{}); }
    Vec3 take_impulse() { return std::exchange(pending_impulse_, Vec3{}); }
    Vec3 take_torque() { return std::exchange(pending_torque_, Vec3{}); }
    bool take_velocity_changed() { return std::exchange(velocity_changed_, false); }
    bool take_constraints_changed() { return std::exchange(constraints_changed_, false); }
    void sync_from_world(const Vec3& velocity, const Vec3& angular) {
        velocity_ = velocity;
        angular_velocity_ = angular;
    }

private:
    Vec3 velocity_{};
    Vec3 angular_velocity_{};
    Vec3 pending_force_{};
    Vec3 pending_impulse_{};
    Vec3 pending_torque_{};
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    bool velocity_changed_ = false;
    bool constraints_changed_ = true;
};

inline void Rigidbody::set_velocity(const Vec3& v) {
    velocity_ = v;
    velocity_changed_ = true;
}
inline void Rigidbody::set_angular_velocity(const Vec3& v) {
    angular_velocity_ = v;
    velocity_changed_ = true;
}
inline void Rigidbody::add_force(const Vec3& force) { pending_force_ += force; }
inline void Rigidbody::add_impulse(const Vec3& impulse) { pending_impulse_ += impulse; }
inline void Rigidbody::add_torque(const Vec3& torque) { pending_torque_ += torque; }
inline void Rigidbody::set_constraints(RigidbodyConstraints c) {
    constraints_ = c;
    constraints_changed_ = true;
}

}  // namespace platform
