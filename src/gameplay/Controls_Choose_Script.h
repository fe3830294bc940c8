#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class AudioIM;

// The options panel where the player picks how the car is driven; the choice
// is kept under "chooser".
class Controls_Choose_Script : public platform::Component {
public:
    platform::Ref<platform::GameObject> Option_Chooser_Panel{this, "Option_Chooser_Panel"};
    AudioIM* Audio_Object = nullptr;  // found on "Script_Holder" when the component starts

    void start() override;

    void Options_Pressed();
    void Ok_Pressed();
    void tilt_Controls();
    void Steering_Controls();
    void Buttons_Controls();
    // Bound in the scene but deliberately without effect.
    void Right_Button_Pressed() {}
    void Left_Button_Pressed() {}

private:
    void click();
    void choose(int scheme, const char* log_line);
};
