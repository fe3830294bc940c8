#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AudioIM;

namespace platform {
class GameObject;
class Image;
}  // namespace platform

// Level selection: opens the ten levels, remembers the chosen one in
// MaxLevels and, once the loading bar is full, moves on to the park.
class Level_Selection_Script : public platform::Component {
public:
    static constexpr Phases kPhases = Phases::Update;
    static constexpr std::size_t kLevels = 10;

    AudioIM* audio_Obj = nullptr;
    platform::RefList<platform::GameObject> Level_Buttons{this, "Level_Buttons", kLevels};
    platform::RefList<platform::GameObject> Locks{this, "Locks", kLevels};
    platform::Ref<platform::GameObject> Loading_Image{this, "Loading_Image"};
    platform::Ref<platform::Image> Loading_Bar{this, "Loading_Bar"};
    bool yes_Load_Level = false;

    void awake() override;
    void start() override;
    void update() override;
    void on_application_pause(bool paused) override;
    void on_application_quit() override;

    void LoadLevel(std::int32_t x);
    void Back_Button_Pressed();

private:
    platform::Sequence Move_To_Game_Play();
    void save_and_log_leaving();
};
