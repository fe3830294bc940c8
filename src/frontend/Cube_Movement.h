#pragma once

#include "platform/core/Component.h"

class AudioIM;

// The level map's block: one unit a key press along its own axes; touching
// a goal completes the level and opens the next one.
class Cube_Movement : public platform::Component {
public:
    static constexpr Phases kPhases = Phases::Update;
    AudioIM* Audio_Object = nullptr;

    void awake() override;
    void start() override;
    void update() override;
    void on_trigger_enter(platform::Collider& other) override;

    void load_Next_Leve();

private:
    platform::Sequence Wait_For_Sound();
    platform::Sequence Load_Level_Selection();
};
