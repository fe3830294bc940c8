#include "platform/movement/OrbitCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Angles.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/movement/ThirdPersonController.h"
#include "platform/physics/PhysicsQueries.h"

namespace platform {

namespace {

float yaw_of(const Vec3& v) { return std::atan2(v.x, v.z) * kRadToDeg; }

Vec3 flat(const Vec3& v) { return Vec3{v.x, 0.0f, v.z}; }

// How much of a follow a stick direction asks for, by |cos| of its angle
// from up: all of it within 40° of up or down, none within 25° of either side.
constexpr float kFollowFrom = 0.4226f;  // cos 65°
constexpr float kFollowFull = 0.7660f;  // cos 40°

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
    const Vec3 at = target->transform().position();
    offset_ = transform().position() - at;
    start_rotation_ = transform().rotation();
    const Vec3 look = start_rotation_.rotate(Vec3::forward());
    start_yaw_ = yaw_of(look);
    // The camera comes in along its line of sight, toward the point of it
    // straight above the target, so the target keeps its place on screen.
    const Vec3 ground_look = flat(look);
    const float along = ground_look.dot(ground_look);
    const float t = along > 1e-6f ? flat(at - transform().position()).dot(ground_look) / along : 0.0f;
    pivot_ = t > 0.0f ? transform().position() + look * t - at : Vec3{0.0f, 1.2f, 0.0f};
    pivot_.y = std::clamp(pivot_.y, 0.3f, 2.5f);
    started_ = true;
}

float OrbitCamera::follow_weight(float& yaw) const {
    const auto* walker = target->get_component<ThirdPersonController>();
    if (walker == nullptr) return 0.0f;
    const Vec3 way = walker->move_direction();
    if (way == Vec3{} || flat(walker->velocity()).length() < walking_speed) return 0.0f;
    yaw = yaw_of(way);
    const float c = std::fabs(std::cos(walker->stick_degrees() / kRadToDeg));
    return std::clamp((c - kFollowFrom) / (kFollowFull - kFollowFrom), 0.0f, 1.0f);
}

void OrbitCamera::follow(float dt) {
    float heading = 0.0f;
    const float weight = follow_weight(heading);
    walking_for_ = weight > 0.0f ? walking_for_ + dt : 0.0f;
    if (weight == 0.0f || since_turn_ < hold_seconds || walking_for_ < hold_seconds || follow_seconds <= 0.0f) return;
    const float along = wrap_degrees(heading - start_yaw_ - angle_);
    const float most = follow_speed * dt;
    const float step = std::clamp(along * (1.0f - std::exp(-dt / follow_seconds)), -most, most) * weight;
    angle_ = wrap_degrees(angle_ + step);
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
    follow(dt);
    // Once more at 0, to give the camera its start rotation back.
    if (angle_ != 0.0f || turned_) place();
    turned_ = angle_ != 0.0f;
    keep_in_view(dt);
}

void OrbitCamera::place() {
    const Quat turn = Quat::angle_axis(angle_, Vec3::up());
    transform().set_position(target->transform().position() + turn.rotate(offset_));
    transform().set_rotation(turn * start_rotation_);
}

Vec3 OrbitCamera::pivot() const {
    return target->transform().position() + Quat::angle_axis(angle_, Vec3::up()).rotate(pivot_);
}

bool OrbitCamera::target_in_sight() const {
    if (!started_) return false;
    const Vec3 eye = transform().position();
    const Vec3 to = pivot() - eye;
    return !raycast(scene(), eye, to, to.length(), obstacle_layers, target);
}

void OrbitCamera::keep_in_view(float dt) {
    const Quat turn = Quat::angle_axis(angle_, Vec3::up());
    const Vec3 pivot = this->pivot();
    const Vec3 arm = turn.rotate(offset_ - pivot_);
    const float full = arm.length();
    if (full < 1e-3f) return;
    float clear = 1.0f;
    if (const auto hit = sphere_cast(scene(), pivot, clearance, arm, full, obstacle_layers, target)) {
        clear = std::max(0.0f, hit->distance) / full;
    }
    // In at once, so nothing covers the target; out gently, so the view does not jump.
    arm_ = std::min({clear, arm_ + return_speed * dt / full, 1.0f});
    if (arm_ < 1.0f) transform().set_position(pivot + arm * arm_);
}

}  // namespace platform
