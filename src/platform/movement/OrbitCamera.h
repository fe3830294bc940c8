#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"

namespace platform {

class GameObject;

// Turns a follow camera around its target, about the world's up axis
// through the target, and keeps the target in sight:
//   - a drag on a look area (Input::look_x) turns it by an angle in
//     proportion to the drag's length, and the keys Q (left) and E (right)
//     at key_speed; the view then stays where the player left it;
//   - while the target walks away from the camera, or back toward it, the
//     view eases round to look along the target's way (a walk to either
//     side leaves it alone, so a child walking right crosses the screen);
//   - a solid collider between the target and the camera brings the camera
//     in front of it (a door, a wall, a tree), and the camera eases back out
//     once the way is clear.
//
// It keeps the offset and rotation the camera had to its target when it
// started and, late in every frame, puts the camera at that offset turned
// by the current angle. Put it after whatever else places the camera (a
// follower that keeps the start offset): while the angle is 0 and nothing is
// in the way it leaves the camera exactly where that put it.
class OrbitCamera : public Component {
public:
    static constexpr Phases kPhases = Phases::LateUpdate;
    GameObject* target = nullptr;
    float degrees_per_unit = 0.25f;  // of look-area drag, in canvas units
    float key_speed = 100.0f;        // degrees per second while Q or E is held
    float follow_seconds = 0.8f;     // how quickly the view comes round behind a walk
    float follow_speed = 90.0f;      // degrees per second at most while it does
    float hold_seconds = 0.5f;       // after a turn by the player, or a walk's start, before it follows
    float walking_speed = 0.2f;      // metres per second from which the target counts as walking
    std::uint32_t obstacle_layers = 0xffffffffu;  // what the camera keeps in front of
    float clearance = 0.25f;                      // the camera's own radius against them
    float return_speed = 3.0f;                    // metres per second back out, once clear

    // Degrees turned from the start framing, -180..180, positive to the right.
    float angle() const { return angle_; }
    // Turns it there at once, as a player's turn would.
    void set_angle(float degrees);
    // How far the camera stands from the point it turns round, as a share
    // of its start distance: below 1 while something is in the way.
    float reach() const { return arm_; }
    // Nothing solid between the camera and the point it turns round (just
    // above the target): the target is in sight.
    bool target_in_sight() const;

    void start() override;
    void late_update() override;

private:
    // The share of a full follow that the walk asks for this frame (0..1),
    // and the heading it asks for in `yaw`.
    float follow_weight(float& yaw) const;
    void follow(float dt);
    void place();
    void keep_in_view(float dt);
    Vec3 pivot() const;

    Vec3 offset_{};
    Vec3 pivot_{};  // the point of the start view's line of sight above the target, from the target
    Quat start_rotation_{};
    float start_yaw_ = 0.0f;
    float angle_ = 0.0f;
    float since_turn_ = 1e9f;
    float walking_for_ = 0.0f;
    float arm_ = 1.0f;
    bool started_ = false;
    bool turned_ = false;  // placed at a turn last frame
};

}  // namespace platform
