#pragma once

#include "platform/core/Component.h"

// Lets water run: the main texture moves along its second axis, one texture
// length per second of game time.
class Water_Texture_movement_Script : public platform::Component {
public:
    static constexpr Phases kPhases = Phases::Update;
    void update() override;

private:
    bool reported_ = false;
};
