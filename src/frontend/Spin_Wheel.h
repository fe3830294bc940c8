#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AudioIM;

namespace platform {
class GameObject;
class KeyValueStore;
class Text;
}  // namespace platform

// The prize wheel: a press sets it spinning, it slows down evenly and stops
// on the prize it names, and the prize is the child's: coins, or a shop item
// not owned yet. It pays once per ten minutes of play in the park; a press
// inside the wait says when the next spin comes. Where it stops is not left
// to chance: each paid spin stops three pictures on from the last one (the
// count is stored), skipping items already owned, so runs repeat exactly.
class Spin_Wheel : public platform::Component {
public:
    static constexpr Phases kPhases = Phases::Update;
    struct Prize {
        std::string name;
        std::int32_t coins = 0;  // coins won, or
        std::string item;        // the shop's ownership key of the item won ("Gun1")
    };

    platform::Ref<platform::GameObject> Wheel{this, "Wheel"};
    platform::Ref<platform::Text> Prize_Text{this, "Prize_Text"};
    // Under the prize: where the child finds it.
    platform::Ref<platform::Text> Prize_Note{this, "Prize_Note"};
    // The pictures around the wheel, clockwise from the top.
    std::vector<Prize> Prizes;
    float Spin_Seconds = 3.0f;
    int Full_Turns = 3;

    void start() override;
    void update() override;

    void Spin_Pressed();
    bool spinning() const { return speed_ > 0.0f; }
    // The picture under the pointer at the top for the wheel's current turn.
    const Prize* prize_at_top() const;
    // What a press inside the wait says.
    static std::string next_spin_text(std::int32_t seconds_left);

private:
    bool payable(const Prize& prize) const;
    void pay(const Prize& prize, platform::KeyValueStore& store);

    AudioIM* audio_ = nullptr;
    float speed_ = 0.0f;      // degrees a second
    float slow_down_ = 0.0f;  // degrees a second, each second
    float angle_ = 0.0f;      // turned clockwise, 0..360
    float stop_angle_ = 0.0f;
    std::size_t target_ = 0;
};
