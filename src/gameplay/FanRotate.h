#pragma once

#include "platform/core/Component.h"

// Turns its object by a fixed angle every frame, about one of its own axes.
// The step is per frame, not per second: a fan keeps turning while the game
// is stopped.
class FanRotate : public platform::Component {
public:
    static constexpr Phases kPhases = Phases::Update;
    enum Axis : int { X = 0, Y = 1, Z = 2 };

    float speed = 0.0f;  // degrees per frame
    Axis RotateAxis = Y;

    void update() override;
};
