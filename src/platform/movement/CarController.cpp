#include "platform/movement/CarController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/movement/CarControls.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsQueries.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

Vec3 flat(const Vec3& v) { return Vec3{v.x, 0.0f, v.z}; }

// A force that changes the forward speed by `change` this step, within `limit` (m/s²).
float limited(float change, float dt, float limit) { return std::clamp(change / dt, -limit, limit); }

}  // namespace

bool CarController::driving() const {
    if (controls != nullptr) return controls->shown();
    return game_object().active_in_hierarchy();
}

float CarController::forward_speed() const {
    const Rigidbody* rb = game_object().get_component<Rigidbody>();
    if (rb == nullptr) return 0.0f;
    return rb->velocity().dot(flat(transform().forward()).normalized());
}

void CarController::awake() {
    for (Collider* c : game_object().get_components<Collider>()) {
        if (!c->is_trigger) c->friction = 0.0f;
    }
}

void CarController::read_inputs() {
    if (controls != nullptr) {
        steering_ = controls->steering();
        throttle_ = controls->throttle();
    } else {
        const Input& axes = input();
        steering_ = std::clamp(axes.get_axis("Horizontal"), -1.0f, 1.0f);
        throttle_ = std::clamp(axes.get_axis("Vertical"), -1.0f, 1.0f);
    }
}

void CarController::fixed_update() {
    Rigidbody* rb = game_object().get_component<Rigidbody>();
    if (rb == nullptr || !driving() || rb->constraints() == RigidbodyConstraints::FreezeAll) {
        steering_ = throttle_ = 0.0f;
        return;
    }
    read_inputs();
    const float dt = time().fixed_delta_time();
    const Vec3 forward = flat(transform().forward()).normalized();
    if (forward == Vec3{}) return;  // standing on its nose: nothing to steer
    const Vec3 velocity = rb->velocity();
    const float speed = velocity.dot(forward);

    // Grip: most of the sideways slide goes each step; falling is left to gravity.
    const Vec3 sideways = flat(velocity) - forward * speed;
    rb->set_velocity(velocity - sideways * grip);

    const bool cruise = controls != nullptr && controls->cruising();
    float accel = 0.0f;  // along forward, m/s²
    if (throttle_ == 0.0f && cruise) {
        accel = limited(cruise_speed - speed, dt, acceleration * 0.5f);
    } else if (throttle_ > 0.0f) {
        accel = speed < 0.0f ? limited(-speed, dt, brake_deceleration * throttle_)
                             : limited(max_speed - speed, dt, acceleration * throttle_);
    } else if (throttle_ < 0.0f) {
        // Brake to a stop first; only a car at rest starts to reverse.
        accel = speed > 0.05f ? limited(-speed, dt, brake_deceleration * -throttle_)
                              : limited(-max_reverse_speed - speed, dt, reverse_acceleration * -throttle_);
    } else {
        accel = limited(-speed, dt, coast_deceleration);
    }
    rb->add_force(forward * (accel * rb->mass));

    // Which way the car is being driven: forward, backward, or not at all.
    const float push = throttle_ > 0.0f || (throttle_ == 0.0f && cruise) ? 1.0f
                       : throttle_ < 0.0f && speed <= 0.05f              ? -1.0f
                                                                         : 0.0f;
    blocked_for_ = push != 0.0f && std::fabs(speed) < 0.5f ? blocked_for_ + dt : 0.0f;

    // Turning grows with speed up to full_turn_speed and flips when reversing;
    // held against something, it still turns, as if the wheels found a grip.
    float pace = full_turn_speed > 0.0f ? std::clamp(speed / full_turn_speed, -1.0f, 1.0f) : 1.0f;
    if (blocked() && std::fabs(pace) < 0.5f) pace = 0.5f * push;
    float turn = steering_ * max_turn_rate * pace;
    // Along what it is pushed against, unless the player steers the other way.
    const float glide = glide_along(forward, push);
    if (glide * turn >= 0.0f && std::fabs(glide) > std::fabs(turn)) turn = glide;
    // Only the heading turns: the car stays upright whatever it bumps into.
    rb->set_angular_velocity({0.0f, turn * kDegToRad, 0.0f});
}

float CarController::glide_along(const Vec3& forward, float push) const {
    if (push == 0.0f || glide_turn_rate <= 0.0f) return 0.0f;
    const Vec3 way = forward * push;
    // A ball inside the car's sides, from its middle to a little past its nose
    // (or tail): far enough to find a face the car meets corner first.
    float reach = 1.0f;
    float half_width = 0.5f;
    if (const auto* c = game_object().get_component<Collider>(); c != nullptr && c->shape == ColliderShape::Box) {
        reach = c->size.z * 0.5f;
        half_width = std::min(c->size.x, c->size.y) * 0.45f;
    }
    // Clear of the ground it rolls on.
    const Vec3 from = transform().position() + Vec3{0.0f, half_width + 0.15f, 0.0f};
    const auto hit = sphere_cast(scene(), from, half_width, way, reach - half_width + 1.2f, obstacle_layers,
                                 &game_object());
    if (!hit) return 0.0f;
    const Vec3 normal = flat(hit->normal).normalized();
    const float into = -normal.dot(way);
    // Glancing blows and faces it backs away from need nothing; head-on it stops.
    if (into < 0.05f || into > 0.97f) return 0.0f;
    // Toward the face's own direction nearer the car's heading.
    const Vec3 along = (way + normal * into).normalized();
    // Turning the heading turns the tail alike, so reversing turns the same way.
    const float side = way.cross(along).y;  // positive: `along` is to the right of `way`
    return (side > 0.0f ? 1.0f : -1.0f) * glide_turn_rate * into;
}

}  // namespace platform
