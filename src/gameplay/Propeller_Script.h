#pragma once

#include "platform/core/Component.h"

// Turns its object about its own up axis at a steady rate of game time.
class Propeller_Script : public platform::Component {
public:
    static constexpr Phases kPhases = Phases::Update;
    void update() override;
    static constexpr float kDegreesPerSecond = 50.0f;
};
