#include "frontend/Spin_Wheel.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

void Spin_Wheel::update() {
    if (!spinning()) return;
    const float dt = engine().time().delta_time();
    angle_ = std::fmod(angle_ + speed_ * dt, 360.0f);
    speed_ = std::max(0.0f, speed_ - slow_down_ * dt);
    // Clockwise as seen by the camera in front of the wheel.
    Wheel->transform().set_local_euler({0, 0, -angle_});
    if (!spinning()) Prize_Text->text = prize_at_top() + "!";
}

void Spin_Wheel::Spin_Pressed() {
    if (spinning() || Prizes.empty()) return;
    const int count = static_cast<int>(Prizes.size());
    const float slice = 360.0f / static_cast<float>(count);
    const int slices_on = (spins_ * 3 + 3) % count;
    ++spins_;
    // Slowing evenly to a stop covers half of start speed × time.
    const float turn = 360.0f * static_cast<float>(Full_Turns) + slice * static_cast<float>(slices_on);
    speed_ = 2.0f * turn / Spin_Seconds;
    slow_down_ = speed_ / Spin_Seconds;
    Prize_Text->text = "...";
}

const std::string& Spin_Wheel::prize_at_top() const {
    static const std::string none;
    if (Prizes.empty()) return none;
    const float slice = 360.0f / static_cast<float>(Prizes.size());
    // Turning clockwise brings the pictures to the left of the top under the pointer.
    const float under_pointer = std::fmod(360.0f - angle_ + slice / 2, 360.0f);
    return Prizes[static_cast<std::size_t>(under_pointer / slice) % Prizes.size()];
}
