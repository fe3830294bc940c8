/*
 * Orbits a camera around its target by a single yaw angle. start() records the framing as an
 * offset and a rotation; late_update() changes angle_ from input, or lets it shrink while the
 * target walks, and place() then rebuilds the whole pose from that recorded framing. The target
 * must be set before start(), since without it started_ stays false and late_update() does
 * nothing.
 */
#include "platform/movement/OrbitCamera.h"

#include <cmath>

#include "platform/core/Angles.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/movement/ThirdPersonController.h"

namespace platform {

namespace {

float yaw_of(const Vec3& v) { return std::atan2(v.x, v.z) * kRadToDeg; }

}  // namespace

void OrbitCamera::set_angle(float degrees) {
    angle_ = wrap_degrees(degrees);
    since_turn_ = 0.0f;
    // Before start() there is no framing to turn yet; the angle is kept, and late_update() places
    // the camera once started_ is true.
    if (started_) place();
    turned_ = angle_ != 0.0f;
}

void OrbitCamera::start() {
    if (target == nullptr) return;
    offset_ = transform().position() - target->transform().position();
    start_rotation_ = transform().rotation();
    start_yaw_ = yaw_of(start_rotation_.rotate(Vec3::forward()));
    started_ = true;
}

float OrbitCamera::target_motion(float& yaw) const {
    const auto* walker = target->get_component<ThirdPersonController>();
    if (walker == nullptr) return 0.0f;
    const Vec3 v = walker->velocity();
    const float speed = std::sqrt(v.x * v.x + v.z * v.z);
    yaw = yaw_of(v);
    return speed;
}

void OrbitCamera::late_update() {
    if (!started_) return;
    const Input& keys = input();
    const float dt = time().delta_time();
    float turn = keys.look_x() * degrees_per_unit;
    if (keys.get_key(Key::Q)) turn -= key_speed * dt;
    if (keys.get_key(Key::E)) turn += key_speed * dt;
    if (turn != 0.0f) {
        angle_ = wrap_degrees(angle_ + turn);
        since_turn_ = 0.0f;
    } else {
        since_turn_ += dt;
    }
    float heading = 0.0f;
    const float speed = target_motion(heading);
    if (angle_ != 0.0f && since_turn_ >= hold_seconds && speed >= walking_speed && settle_seconds > 0.0f) {
        // Toward the angle that looks along the walk, but only where that
        // also brings the camera back toward its start framing.
        const float along = wrap_degrees(heading - start_yaw_ - angle_);
        // The exponential keeps the easing rate the same at different frame rates. With the angle
        // at 90, start yaw 0 and the target heading 0, along is -90, and a frame of 0.02 s at
        // settle_seconds 1.2 takes off about 1.5 degrees, leaving 88.5.
        const float step = along * (1.0f - std::exp(-dt / settle_seconds));
        const float next = angle_ + step;
        if (next * angle_ <= 0.0f || std::fabs(next) < 0.01f) {
            angle_ = 0.0f;  // home: the start framing
        } else if (std::fabs(next) < std::fabs(angle_)) {
            angle_ = next;
        }
    }
    // Once more at 0, to give the camera its start rotation back.
    if (angle_ != 0.0f || turned_) place();
    turned_ = angle_ != 0.0f;
}

void OrbitCamera::place() {
    const Quat turn = Quat::angle_axis(angle_, Vec3::up());
    transform().set_position(target->transform().position() + turn.rotate(offset_));
    transform().set_rotation(turn * start_rotation_);
}

}  // namespace platform
