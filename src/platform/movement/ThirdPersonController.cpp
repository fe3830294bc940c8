#include "platform/movement/ThirdPersonController.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/Angles.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsQueries.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"

namespace platform {

namespace {

// Kept between the character and a wall, so that the next sweep starts clear of it.
constexpr float kSkin = 0.02f;
// Walking almost straight at a small obstacle (a tree, a bench, the car, the
// fountain) that leans even a little to one side glides round it at this
// share of the pace at least, instead of creeping along it; a long hedge or
// wall is only glided along when its end is this near.
constexpr float kGlideShare = 0.5f;
constexpr float kGlideReach = 3.5f;  // metres from the hit to the end it glides toward
constexpr float kLeanShare = 0.02f;  // straight at it: it stops there

Vec3 flat(const Vec3& v) { return Vec3{v.x, 0.0f, v.z}; }

// How far a box collider reaches from the point `at` along the flat unit
// direction `way`: its half extent that way, less the point's own offset.
std::optional<float> box_reach(const Collider& box, const Vec3& at, const Vec3& way) {
    if (box.shape != ColliderShape::Box) return std::nullopt;
    const Transform& t = box.game_object().transform();
    const Quat r = t.rotation();
    const Vec3 s = t.lossy_scale();
    const Vec3 half{std::fabs(box.size.x * s.x) * 0.5f, std::fabs(box.size.y * s.y) * 0.5f,
                    std::fabs(box.size.z * s.z) * 0.5f};
    const float extent = std::fabs(r.rotate(Vec3::right()).dot(way)) * half.x +
                         std::fabs(r.rotate(Vec3::up()).dot(way)) * half.y +
                         std::fabs(r.rotate(Vec3::forward()).dot(way)) * half.z;
    const Vec3 centre = t.position() + r.rotate(box.center.scaled(s));
    return extent - flat(at - centre).dot(way);
}

}  // namespace

void ThirdPersonController::set_enabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) {
        latched_ = false;
        velocity_ = {};
        move_direction_ = {};
        write_animation(0.0f);
    }
}

void ThirdPersonController::awake() {
    animator_ = game_object().get_component<Animator>();
    if (animator_ != nullptr) {
        animator_->declare_pose(kWalkParameter, AnimatorPose::Walk);
        animator_->declare_speed(kSpeedParameter);
    }
    // Without a body of its own the character would be static scenery, and
    // static scenery does not report trigger contacts with other scenery.
    Rigidbody* body = game_object().get_component<Rigidbody>();
    if (body == nullptr) body = &game_object().add_component<Rigidbody>();
    body->is_kinematic = true;
    body->use_gravity = false;
}

void ThirdPersonController::on_disable() {
    latched_ = false;
    velocity_ = {};
    move_direction_ = {};
    fall_speed_ = 0.0f;
    write_animation(0.0f);
}

float ThirdPersonController::radius() const {
    if (const auto* c = game_object().get_component<Collider>(); c != nullptr && c->shape != ColliderShape::Box) {
        const Vec3 s = transform().lossy_scale();
        return c->size.x * std::max(std::fabs(s.x), std::fabs(s.z));
    }
    return 0.3f;
}

Vec3 ThirdPersonController::view_forward() const {
    if (camera == nullptr) return Vec3::forward();
    const Transform& view = camera->transform();
    Vec3 forward = flat(view.forward()).normalized();
    // A camera looking straight down steers by its top edge.
    if (forward == Vec3{}) forward = flat(view.up()).normalized();
    if (forward == Vec3{}) forward = Vec3::forward();
    return forward;
}

Vec3 ThirdPersonController::input_direction() {
    const Input& axes = input();
    const float h = axes.get_axis("Horizontal");
    const float v = axes.get_axis("Vertical");
    const float length = std::sqrt(h * h + v * v);
    if (length < dead_zone) {
        latched_ = false;
        return {};
    }
    stick_degrees_ = std::atan2(h, v) * kRadToDeg;
    if (!latched_ || std::fabs(wrap_degrees(stick_degrees_ - latched_stick_)) > relatch_degrees) {
        steer_forward_ = view_forward();
        latched_stick_ = stick_degrees_;
        latched_ = true;
    }
    const Vec3 right = Vec3::up().cross(steer_forward_);
    Vec3 direction = steer_forward_ * v + right * h;
    if (length > 1.0f) direction = direction / length;
    return direction;
}

Vec3 ThirdPersonController::slide_along_walls(const Vec3& from, const Vec3& motion) const {
    const float r = radius();
    // The probe rides above the feet, so ramps and low steps do not stop it.
    const Vec3 lift{0.0f, step_height + r, 0.0f};
    Vec3 position = from;
    Vec3 remaining = motion;
    for (int pass = 0; pass < 3; ++pass) {
        const float distance = remaining.length();
        if (distance < 1e-6f) break;
        const Vec3 dir = remaining / distance;
        const auto hit = sphere_cast(scene(), position + lift, r, dir, distance + kSkin, obstacle_layers, &game_object());
        if (!hit) {
            position += remaining;
            break;
        }
        const Vec3 normal = flat(hit->normal).normalized();
        if (normal == Vec3{} || normal.dot(dir) >= 0.0f) {
            position += remaining;
            break;
        }
        const float travel = std::max(0.0f, hit->distance - kSkin);
        position += dir * travel;
        // What is left of the move, minus the part pushing into the wall.
        const Vec3 rest = dir * (distance - travel);
        remaining = rest - normal * rest.dot(normal);
        const float left = rest.length();
        const float along = remaining.length();
        if (left > 1e-6f && along > kLeanShare * left && along < kGlideShare * left && hit->collider != nullptr) {
            const Vec3 way = remaining / along;
            const std::optional<float> reach = box_reach(*hit->collider, hit->point, way);
            if (reach && *reach < kGlideReach) remaining = way * (kGlideShare * left);
        }
    }
    return position;
}

void ThirdPersonController::settle_on_ground(float dt) {
    Transform& t = transform();
    Vec3 feet = t.position();
    // The ray starts step_height above the feet, so ground up to that much higher lifts the
    // character. In the air it reaches below the feet just as far as this step falls: fall speed
    // 2, gravity 10 and dt 0.02 give 2.2 * 0.02 = 0.044.
    const float fall = grounded_ ? ground_snap : (fall_speed_ + gravity * dt) * dt;
    const Vec3 origin = feet + Vec3{0.0f, step_height, 0.0f};
    const auto ground = raycast_down(scene(), origin, step_height + fall, ground_layers, &game_object());
    if (ground) {
        feet.y = ground->point.y;
        grounded_ = true;
        fall_speed_ = 0.0f;
    } else {
        grounded_ = false;
        fall_speed_ += gravity * dt;
        feet.y -= fall_speed_ * dt;
    }
    t.set_position(feet);
}

void ThirdPersonController::turn_toward(const Vec3& direction, float dt) {
    if (direction == Vec3{}) return;
    Transform& t = transform();
    const Vec3 facing = flat(t.forward());
    const float current = facing == Vec3{} ? 0.0f : std::atan2(facing.x, facing.z) * kRadToDeg;
    const float target = std::atan2(direction.x, direction.z) * kRadToDeg;
    const float max_turn = turn_speed * dt;
    // Wrapping takes the short way round: from 170 to -170 the difference of -340 becomes 20.
    const float turn = std::clamp(wrap_degrees(target - current), -max_turn, max_turn);
    t.set_rotation(Quat::angle_axis(current + turn, Vec3::up()));
}

void ThirdPersonController::write_animation(float speed) {
    if (animator_ == nullptr) return;
    animator_->set_bool(kWalkParameter, speed > 0.01f);
    animator_->set_float(kSpeedParameter, speed);
}

void ThirdPersonController::fixed_update() {
    if (!enabled_) return;
    const float dt = time().fixed_delta_time();
    Transform& t = transform();
    const Vec3 start = t.position();
    move_direction_ = input_direction();
    const Vec3 motion = move_direction_ * (walk_speed * move_speed_multiplier * dt);
    if (motion.length() > 1e-6f) t.set_position(slide_along_walls(start, motion));
    turn_toward(move_direction_, dt);
    settle_on_ground(dt);
    // Measured from the position reached, not from the input, so walking straight into a wall
    // reads as standing still.
    velocity_ = flat(t.position() - start) / dt;
    write_animation(velocity_.length());
}

}  // namespace platform
