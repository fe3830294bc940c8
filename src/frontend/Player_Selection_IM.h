#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AudioIM;

namespace platform {
class GameObject;
class Image;
}  // namespace platform

// Character selection: arrows step through the eight children, select
// stores the choice, fills the loading bar and moves on to the park.
class Player_Selection_IM : public platform::Component {
public:
    static constexpr Phases kPhases = Phases::Update;
    static constexpr std::size_t kCharacters = 8;

    platform::RefList<platform::GameObject> Vehicles{this, "Vehicles", kCharacters};
    AudioIM* audio_Obj = nullptr;
    std::int32_t Checker = 0;
    platform::Ref<platform::GameObject> RIght_Arrow{this, "RIght_Arrow"};
    platform::Ref<platform::GameObject> Left_Arrow{this, "Left_Arrow"};
    bool yes_Load_Level = false;
    platform::Ref<platform::Image> Loading_Bar{this, "Loading_Bar"};
    platform::Ref<platform::GameObject> Loading_Image{this, "Loading_Image"};

    void awake() override;
    void start() override;
    void update() override;
    void on_application_pause(bool paused) override;
    void on_application_quit() override;

    void Right_Button_Pressed();
    void Left_Button_Pressed();
    void Select_Button_Pressed();
    void Back_Button_Pressed();

    // The character on show for the counter's current value.
    std::int32_t shown_index() const;

    static constexpr double kWaitAfterFullSeconds = 10.0;
    // Seconds of game time until the park loads: the whole wait until the
    // bar is full, then counting down to 0 as the wait runs.
    double seconds_left() const;

private:
    platform::Sequence Move_To_Game_Play();
    double wait_started_at_ = -1.0;  // game time the bar became full, -1 before
    void show_character(std::int32_t index);
    void log_settings();
};
