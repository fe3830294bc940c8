#pragma once

#include "platform/core/Component.h"
#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"

namespace platform {
class GameObject;
}

// Swings its object to and fro about its own right axis (a swing's seat
// hanging from its bar) and bobs it along its own up axis (a carousel
// horse), with a steady period on game time, so a paused park holds still.
// With a ride camera given, it swings fully only while that camera is on
// and settles to rest when it goes off; the period never changes, only how
// far it swings.
class Ride_Sway : public platform::Component {
public:
    static constexpr Phases kPhases = Phases::Update;
    float period = 3.9f;        // seconds for a whole swing there and back
    float swing_degrees = 0.0f;  // the widest swing either way
    float bob_metres = 0.0f;     // the highest rise and deepest fall
    float phase = 0.0f;          // part of a period the motion is ahead by
    platform::GameObject* Ridden_By = nullptr;  // optional
    float settle_seconds = 2.5f;  // to reach a full swing, or to come to rest

    // How much of the full motion it makes now, 0..1.
    float amount() const { return amount_; }

    void start() override;
    void update() override;

private:
    platform::Vec3 rest_position_{};
    platform::Quat rest_rotation_{};
    float amount_ = 1.0f;
};
