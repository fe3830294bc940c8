#pragma once

#include "platform/core/Component.h"
#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"

namespace platform {

class GameObject;

// Turns a follow camera around its target, about the world's up axis
// through the target: by a drag on a look area (Input::look_x) and by the
// keys Q (left) and E (right). As the target walks, the turn the player
// gave it unwinds, the camera easing round toward where it looks along the
// target's way, never further round than its start framing.
//
// It keeps the offset and rotation the camera had to its target when it
// started and, late in every frame, puts the camera at that offset turned
// by the current angle. Put it after whatever else places the camera (a
// follower that keeps the start offset): while the angle is 0 it leaves the
// camera exactly where that put it.
class OrbitCamera : public Component {
public:
    static constexpr Phases kPhases = Phases::LateUpdate;
    GameObject* target = nullptr;
    float degrees_per_unit = 0.25f;  // of look-area drag, in canvas units
    float key_speed = 100.0f;        // degrees per second while Q or E is held
    float settle_seconds = 1.2f;     // how quickly the turn unwinds while walking
    float hold_seconds = 0.5f;       // after a turn by the player, before it starts to unwind
    float walking_speed = 0.2f;      // metres per second from which the target counts as walking

    // Degrees turned from the start framing, -180..180, positive to the right.
    float angle() const { return angle_; }
    // Turns it there at once, as a player's turn would.
    void set_angle(float degrees);

    void start() override;
    void late_update() override;

private:
    // How fast the target moves over the ground, and its heading in `yaw`.
    float target_motion(float& yaw) const;
    void place();

    Vec3 offset_{};
    Quat start_rotation_{};
    float start_yaw_ = 0.0f;
    float angle_ = 0.0f;
    float since_turn_ = 1e9f;
    bool started_ = false;
    bool turned_ = false;  // placed at a turn last frame
};

}  // namespace platform
