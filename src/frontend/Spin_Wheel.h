#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
class Text;
}  // namespace platform

// A prize wheel for fun: a press sets it spinning, it slows down evenly and
// names the picture it stops on. It gives nothing away, and each spin stops
// a few pictures on from the last, so a headless run is repeatable.
class Spin_Wheel : public platform::Component {
public:
    platform::Ref<platform::GameObject> Wheel{this, "Wheel"};
    platform::Ref<platform::Text> Prize_Text{this, "Prize_Text"};
    // The pictures around the wheel, clockwise from the top.
    std::vector<std::string> Prizes;
    float Spin_Seconds = 3.0f;
    int Full_Turns = 3;

    void update() override;

    void Spin_Pressed();
    bool spinning() const { return speed_ > 0.0f; }
    // The picture under the pointer at the top for the wheel's current turn.
    const std::string& prize_at_top() const;

private:
    float speed_ = 0.0f;       // degrees a second
    float slow_down_ = 0.0f;   // degrees a second, each second
    float angle_ = 0.0f;       // turned clockwise, 0..360
    int spins_ = 0;
};
