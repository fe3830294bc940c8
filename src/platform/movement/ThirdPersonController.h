#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Vec3.h"

namespace platform {

class Animator;
class GameObject;

// Walks a character by the "Horizontal" / "Vertical" axes (the on-screen
// joystick, keys or a script), relative to the view of its camera: up walks
// into the screen, right across it to the right.
//
// The stick steers by the view as it stood when the stick was pushed, and
// again each time the stick is turned more than relatch_degrees to a new
// direction or let go: a camera that swings round behind the walking child
// (OrbitCamera) then does not bend a held direction into an arc.
//
// The character object carries a capsule Collider (its feet at the object's
// origin when the capsule's centre is half its height up) and a Rigidbody,
// which the controller owns: awake() makes it kinematic without gravity (a
// simulated one would fight the controller), or adds one when there is none,
// so that the character's contacts with trigger areas are reported. Each
// fixed step it:
//   - moves along the camera's forward/right flattened onto the ground,
//     at walk_speed × move_speed_multiplier metres per second at full stick,
//     stopping at (and sliding along) solid colliders in the way;
//   - turns toward the direction of motion at turn_speed;
//   - keeps its feet on the ground below, found by a downward ray against
//     ground_layers: it climbs ramps and steps up to step_height, rides a
//     floor that moves (a lift cabin) and falls under gravity elsewhere;
//   - writes "Walk" (bool) and "Speed" (float, metres per second) to the
//     Animator on its object, when there is one.
// It does nothing while disabled or while its object is inactive.
class ThirdPersonController : public Component {
public:
    static constexpr Phases kPhases = Phases::FixedUpdate;
    static constexpr const char* kWalkParameter = "Walk";
    static constexpr const char* kSpeedParameter = "Speed";

    // Steering view; world axes (+z forward, +x right) when null.
    GameObject* camera = nullptr;
    // Scales the ground speed; the game sets it for swimming and the like.
    float move_speed_multiplier = 1.0f;
    float walk_speed = 2.0f;    // metres per second at multiplier 1
    float turn_speed = 720.0f;  // degrees per second
    float gravity = 9.81f;      // metres per second squared, while falling
    float step_height = 0.4f;   // highest ledge climbed without a jump
    float ground_snap = 0.25f;  // how far below the feet the ground still holds them
    float dead_zone = 0.05f;    // stick deflection below this is ignored
    float relatch_degrees = 30.0f;  // a turn of the stick this large steers by the view anew
    std::uint32_t ground_layers = 0xffffffffu;
    std::uint32_t obstacle_layers = 0xffffffffu;  // what stops the walk sideways

    void set_enabled(bool enabled);
    bool enabled() const { return enabled_; }

    bool grounded() const { return grounded_; }
    // Horizontal velocity of the last step, metres per second.
    Vec3 velocity() const { return velocity_; }
    // The axes turned into a world direction, length 0..1, as of the last step.
    Vec3 move_direction() const { return move_direction_; }
    // Where the stick points, in degrees from up (90 right, -90 left, -180
    // down), as of the last step; meaningful while move_direction() is not zero.
    float stick_degrees() const { return stick_degrees_; }

    void awake() override;
    void fixed_update() override;
    void on_disable() override;

private:
    Vec3 input_direction();
    Vec3 view_forward() const;
    Vec3 slide_along_walls(const Vec3& from, const Vec3& motion) const;
    void settle_on_ground(float dt);
    void turn_toward(const Vec3& direction, float dt);
    void write_animation(float speed);
    float radius() const;

    Animator* animator_ = nullptr;
    bool enabled_ = true;
    bool grounded_ = false;
    float fall_speed_ = 0.0f;
    Vec3 velocity_{};
    Vec3 move_direction_{};
    bool latched_ = false;  // the stick is held, steering by steer_forward_
    Vec3 steer_forward_ = Vec3::forward();
    float latched_stick_ = 0.0f;
    float stick_degrees_ = 0.0f;
};

}  // namespace platform
