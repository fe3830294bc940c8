/*
 * Declares the main menu as one component: the engine enters it through the four overridden
 * callbacks, and the public handlers without arguments, plus the mode picker that takes a number,
 * are the entry points for taps. Scene objects are reached through named Refs, while the private
 * part holds the state for sliding buttons away and back, one record to a button.
 */
#pragma once

#include <array>
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TweenSystem.h"
#include "platform/core/Vec3.h"

// Declaring the name is enough, since this header only holds a pointer to it; a source file that
// calls through the pointer needs the full type.
class AudioIM;

namespace platform {
class GameObject;
}

// The main menu: play and its mode panel, the quality, sound, exit and
// privacy panels, and the two device settings between the store and
// Singleton_Cls.
class Main_Menu_IM : public platform::Component {
public:
    // A Ref receives its name as a string, so renaming the member alone leaves the bound name as
    // it was.
    platform::Ref<platform::GameObject> Play_Button{this, "Play_Button"};
    platform::Ref<platform::GameObject> Rate_Us_Button{this, "Rate_Us_Button"};
    platform::Ref<platform::GameObject> More_Game_Button{this, "More_Game_Button"};
    platform::Ref<platform::GameObject> Quit_Button{this, "Quit_Button"};
    platform::Ref<platform::GameObject> Privacy_Button{this, "Privacy_Button"};
    platform::Ref<platform::GameObject> Sound_Button{this, "Sound_Button"};
    platform::Ref<platform::GameObject> Quality_Button{this, "Quality_Button"};
    // A bare pointer, unlike the Refs around it: it carries no scene name and stays null until
    // code assigns it.
    AudioIM* audio_Obj = nullptr;
    platform::Ref<platform::GameObject> Quality_Panel{this, "Quality_Panel"};
    platform::Ref<platform::GameObject> ModeSelection{this, "ModeSelection"};
    platform::Ref<platform::GameObject> MainMenu{this, "MainMenu"};
    platform::Ref<platform::GameObject> Sound_Panel{this, "Sound_Panel"};
    platform::Ref<platform::GameObject> Exit_Panel{this, "Exit_Panel"};
    platform::Ref<platform::GameObject> privacy_policy_Panel{this, "privacy_policy_Panel"};
    platform::Ref<platform::GameObject> No_Button{this, "No_Button"};

    void awake() override;
    void start() override;
    void on_application_pause(bool paused) override;
    void on_application_quit() override;

    void Play_Button_Pressed();
    void Rate_Us_Pressed();
    void More_Games_Pressed();
    void Privacy_Policy_Pressed();
    void Cross_Pressed();
    void Quality_Button_Pressed();
    void Worst();
    void Low();
    void Average();
    void Good();
    void Beautiful();
    void Fantastic();
    void Ok_Pressed();
    void Sound_Button_Pressed();
    void Sound_On();
    void Sound_Off();
    void Exit_Panel_Pressed();
    void Yes_Pressed();
    void No_Pressed();
    void Level_Selection_Scene(std::int32_t mode);
    void Backbtn();
    void Go_Scene();
    // The grown-ups' corner, behind the grown-up question.
    void Grown_Ups_Pressed();

private:
    platform::Sequence Sound_Play_Method();
    platform::Sequence Delay();

    // The four buttons play slides out of the way, where the scene put them.
    struct Slid {
        platform::GameObject* button = nullptr;
        // Once a slide has moved the button, its transform no longer tells where the scene put it,
        // so the place is kept here.
        platform::Vec3 home{};
        platform::TweenId tween = 0;
    };

    void click();
    void slide(Slid& slid, platform::GameObject& button, platform::TweenProperty axis, float to);
    void slide_home(Slid& slid);
    void pulse(platform::GameObject& button);
    void open_panel(platform::GameObject& panel);
    void apply_quality_level(std::int32_t level);
    void set_sound_mode(std::int32_t mode, float listener_volume);
    void save_settings();
    void log_settings();

    // Value-initialised, so an entry not yet filled has a null button and tween 0.
    std::array<Slid, 4> slid_{};
};
