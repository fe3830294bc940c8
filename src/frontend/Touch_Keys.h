#pragma once

#include "platform/core/Component.h"
#include "platform/core/Input.h"

// On-screen buttons that tap a key, for screens that listen to the keyboard
// when the player has only a touch screen.
class Touch_Keys : public platform::Component {
public:
    // Down in the next frame, up in the one after, as a quick key tap.
    void Tap(platform::Key key);
};
