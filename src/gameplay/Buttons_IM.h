#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class AudioIM;

// The play scene's own buttons: pause, resume, restart, home, quit, OK, next
// level and more games. Every press saves the two user settings.
class Buttons_IM : public platform::Component {
public:
    platform::Ref<platform::GameObject> Pause_Panel{this, "Pause_Panel"};
    platform::Ref<platform::GameObject> SmallCanvas{this, "SmallCanvas"};
    AudioIM* Audio_Object = nullptr;  // found on "Script_Holder" when the scene starts
    platform::Ref<platform::GameObject> Car_Controls_Canvas{this, "Car_Controls_Canvas"};
    platform::Ref<platform::GameObject> Resume{this, "Resume"};
    // Set when pausing hid the car controls, so that resuming brings them back.
    bool Car_Controls_Avalaible = false;

    void start() override;

    void Paused_Pressed();
    void Resume_Pressed();
    void Reload_Pressed();
    void Home_Pressed();
    void Quit_Pressed();
    void OK_Pressed();
    void Nex_Level_Pressed();
    void More_Games_Pressed();

private:
    platform::Sequence Wait_For_Sound();
    void click();
    void report(const std::string& prefix);
};
