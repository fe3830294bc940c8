#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Vec3.h"

namespace platform {

class CarControls;

// Drives the car's Rigidbody (on the same object) from its CarControls: the
// throttle pushes along the car's forward, braking (throttle below 0 while
// rolling forward) slows it hard and, once stopped, reverses slowly; the
// steering turns it about the vertical axis, more the faster it goes, and the
// tyres' grip removes sideways sliding. It drives only while the controls are
// shown; with `controls` null it reads the "Horizontal" / "Vertical" axes
// directly. A body with frozen constraints (a parked car) does not move.
// The tyres' grip is the controller's own work, so awake() takes the friction
// off the car's colliders; the body slides freely under it.
//
// With the controls' cruise on and no pedal held it keeps cruise_speed. A car
// pushed against something solid (a hedge, a tree, the fountain) turns along
// it and goes on sliding by it, and steers even while it is held there.
class CarController : public Component {
public:
    static constexpr Phases kPhases = Phases::FixedUpdate;
    CarControls* controls = nullptr;

    // Rates, so that the feel does not depend on the body's mass.
    float acceleration = 6.0f;         // metres per second squared at full throttle
    float brake_deceleration = 14.0f;  // at full brake
    float coast_deceleration = 1.0f;   // rolling with no pedal
    float reverse_acceleration = 3.0f;
    float max_speed = 14.0f;           // metres per second forward
    float max_reverse_speed = 4.0f;    // metres per second backward
    float max_turn_rate = 80.0f;       // degrees per second at full lock and speed
    float full_turn_speed = 4.0f;      // from this speed on the turn rate is full
    float grip = 0.9f;                 // share of sideways speed removed each step
    float cruise_speed = 5.0f;         // metres per second, with the cruise on
    float glide_turn_rate = 60.0f;     // degrees per second, turning along what it pushes against
    std::uint32_t obstacle_layers = 0xffffffffu;

    // The inputs of the last fixed step.
    float steering() const { return steering_; }
    float throttle() const { return throttle_; }
    // Signed speed along the car's forward, metres per second.
    float forward_speed() const;
    bool driving() const;

    void awake() override;
    void fixed_update() override;

    // Pushing against something solid, as of the last fixed step.
    bool blocked() const { return blocked_for_ >= kBlockedSeconds; }

private:
    static constexpr float kBlockedSeconds = 0.25f;
    void read_inputs();
    // Degrees per second that turn the car along a solid face it drives into, or 0.
    float glide_along(const Vec3& forward, float push) const;

    float steering_ = 0.0f;
    float throttle_ = 0.0f;
    float blocked_for_ = 0.0f;
};

}  // namespace platform
