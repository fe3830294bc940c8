#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Text;
}

// A hint that names the controls of the device the child plays with: the
// on-screen pad after a touch, the keys after a key of a keyboard.
class Controls_Hint : public platform::Component {
public:
    static constexpr Phases kPhases = Phases::Update;

    platform::Ref<platform::Text> Hint{this, "Hint"};
    std::string keys_text;
    std::string touch_text;

    void start() override;
    void update() override;
};
