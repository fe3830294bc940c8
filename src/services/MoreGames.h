#pragma once

#include "platform/core/Component.h"

namespace platform {
class Button;
}

// Turns the button on its own object into the more-apps link.
class MoreGames : public platform::Component {
public:
    // Taken from the own object when the scene starts.
    platform::Button* MoreAppsButton = nullptr;

    void start() override;
};
