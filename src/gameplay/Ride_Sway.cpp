/*
 * Records the rest pose at start and rebuilds the pose from it every frame, so no error builds up.
 * Game time alone drives the wave, while the camera only fades its strength in or out.
 */
#include "gameplay/Ride_Sway.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

void Ride_Sway::start() {
    rest_position_ = transform().local_position();
    rest_rotation_ = transform().local_rotation();
    amount_ = Ridden_By != nullptr && !Ridden_By->active_self() ? 0.0f : 1.0f;
}

void Ride_Sway::update() {
    const platform::Time& time = engine().time();
    if (Ridden_By != nullptr && settle_seconds > 0.0f) {
        const float target = Ridden_By->active_self() ? 1.0f : 0.0f;
        const float step = time.delta_time() / settle_seconds;
        // The clamp at the target keeps a long frame from overshooting.
        amount_ = target > amount_ ? std::min(target, amount_ + step) : std::max(target, amount_ - step);
    }
    const double cycles = time.time() / std::max(period, 0.01f) + phase;
    // Only the fraction of a cycle counts: at 4.875 s with a period of 3.9 and no phase, 1.25
    // cycles leave 0.25, the wave's peak of 1.
    const float wave = static_cast<float>(std::sin(2.0 * std::numbers::pi * (cycles - std::floor(cycles))));
    transform().set_local_rotation(
        rest_rotation_ * platform::Quat::angle_axis(swing_degrees * amount_ * wave, platform::Vec3::right()));
    transform().set_local_position(rest_position_ + rest_rotation_.rotate({0, bob_metres * amount_ * wave, 0}));
}
