#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

// The level's time limit: counts down from the chosen level's limit and, at
// zero, stops the game and shows the time-up panel.
class MainScript : public platform::Component {
public:
    static constexpr Phases kPhases = Phases::Update;
    platform::Ref<platform::GameObject> ChotaCar{this, "ChotaCar"};
    platform::Ref<platform::Text> TimeText{this, "TimeText"};
    platform::Ref<platform::GameObject> pause_Button{this, "pause_Button"};
    // One value for the whole process: a level entered without a chosen
    // number keeps what the last one left.
    static inline float targetTime = 0.0f;
    bool Time_Addi_Stopper = false;  // armed: reaching zero ends the level
    platform::Ref<platform::GameObject> Time_Up{this, "Time_Up"};

    void start() override;
    void update() override;

    void InitializeLevel();
    // The limit a start with this level number sets: the level's own, or
    // the class-level value kept when the number is outside 1 to 10.
    static float limit_for_level(std::int32_t level);
    void Add_Play() { Time_Addi_Stopper = false; }

    static std::string ToHourseMinutesSeconds(float seconds);
    static std::string ToDualDigit(std::int32_t value);

    static void reset_for_tests() { targetTime = 0.0f; }
};
