#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Collider;
class GameObject;
}  // namespace platform

// On a slide's entry trigger: swaps the arriving character for its sliding
// dummy, which then goes down the slide as a physics body.
class Blue_Slide_Script : public platform::Component {
public:
    using ObjectRef = platform::Ref<platform::GameObject>;

    Blue_Slide_Script();

    // A dummy and its camera for each character, characters 1 to 8.
    ObjectRef Blue_Girl_Dummy{this, "Blue_Girl_Dummy"};
    ObjectRef Blue_Girl_Camera{this, "Blue_Girl_Camera"};
    ObjectRef Blue_Ty_Dummy{this, "Blue_Ty_Dummy"};
    ObjectRef Blue_Ty_Camera{this, "Blue_Ty_Camera"};
    ObjectRef Blue_Curly_Dummy{this, "Blue_Curly_Dummy"};
    ObjectRef Blue_Curly_Camera{this, "Blue_Curly_Camera"};
    ObjectRef Blue_Boy_Dummy{this, "Blue_Boy_Dummy"};
    ObjectRef Blue_Boy_Camera{this, "Blue_Boy_Camera"};
    ObjectRef Blue_5_Dummy{this, "Blue_5_Dummy"};
    ObjectRef Blue_5_Camera{this, "Blue_5_Camera"};
    ObjectRef Blue_6_Dummy{this, "Blue_6_Dummy"};
    ObjectRef Blue_6_Camera{this, "Blue_6_Camera"};
    ObjectRef Blue_7_Dummy{this, "Blue_7_Dummy"};
    ObjectRef Blue_7_Camera{this, "Blue_7_Camera"};
    ObjectRef Blue_8_Dummy{this, "Blue_8_Dummy"};
    ObjectRef Blue_8_Camera{this, "Blue_8_Camera"};

    void on_trigger_enter(platform::Collider& other) override;

private:
    struct SlidePair {
        ObjectRef* dummy;
        ObjectRef* camera;
    };
    std::array<SlidePair, 8> pairs_;
};
