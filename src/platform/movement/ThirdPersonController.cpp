/*
 * Moves a kinematic character by writing its Transform directly, one fixed step at a time.
 * fixed_update() turns the axes into a direction on the ground, sweeps a sphere to slide the move
 * along walls, turns the character, then casts a ray down to keep it on the ground or let it fall.
 * The horizontal distance covered becomes velocity_, which drives the animator. grounded_ and
 * fall_speed_ carry over between steps, so a fall gains speed from one step to the next.
 */
#include "platform/movement/ThirdPersonController.h"

#include <algorithm>
#include <cmath>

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

Vec3 flat(const Vec3& v) { return Vec3{v.x, 0.0f, v.z}; }

}  // namespace

void ThirdPersonController::set_enabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) {
        // fixed_update() returns early while disabled, so without this the last velocity and walk
        // pose would stay in force.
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

Vec3 ThirdPersonController::input_direction() const {
    const Input& axes = input();
    const float h = axes.get_axis("Horizontal");
    const float v = axes.get_axis("Vertical");
    Vec3 forward = Vec3::forward();
    Vec3 right = Vec3::right();
    if (camera != nullptr) {
        const Transform& view = camera->transform();
        forward = flat(view.forward()).normalized();
        // A camera looking straight down steers by its top edge.
        if (forward == Vec3{}) forward = flat(view.up()).normalized();
        if (forward == Vec3{}) forward = Vec3::forward();
        right = Vec3::up().cross(forward);
    }
    Vec3 direction = forward * v + right * h;
    const float length = direction.length();
    if (length < dead_zone) return {};
    // Only longer inputs are cut to 1: a diagonal (1, 1) is no faster than straight ahead, while a
    // lighter push past dead_zone keeps its slower pace.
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
        // The cast reaches kSkin past the move, so a wall just beyond its end already holds the
        // sphere short of it.
        const auto hit = sphere_cast(scene(), position + lift, r, dir, distance + kSkin, obstacle_layers, &game_object());
        if (!hit) {
            position += remaining;
            break;
        }
        const Vec3 normal = flat(hit->normal).normalized();
        // A level floor or ceiling has no horizontal normal, and a surface the move runs along or
        // away from does not block it, so the rest of the move is taken whole.
        if (normal == Vec3{} || normal.dot(dir) >= 0.0f) {
            position += remaining;
            break;
        }
        const float travel = std::max(0.0f, hit->distance - kSkin);
        position += dir * travel;
        // What is left of the move, minus the part pushing into the wall.
        const Vec3 rest = dir * (distance - travel);
        // With 0.07 left at 45 degrees to a wall, about 0.05 goes on along it. The next pass
        // sweeps that remainder, so the second wall of a corner is met too; what is left after
        // three passes is dropped.
        remaining = rest - normal * rest.dot(normal);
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
