#include "platform/movement/CarController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/movement/CarControls.h"
#include "platform/physics/Collider.h"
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

    float accel = 0.0f;  // along forward, m/s²
    if (throttle_ > 0.0f) {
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

    // Turning grows with speed up to full_turn_speed and flips when reversing.
    const float pace = full_turn_speed > 0.0f ? std::clamp(speed / full_turn_speed, -1.0f, 1.0f) : 1.0f;
    const float turn = steering_ * max_turn_rate * pace * kDegToRad;
    // Only the heading turns: the car stays upright whatever it bumps into.
    rb->set_angular_velocity({0.0f, turn, 0.0f});
}

}  // namespace platform
