#pragma once

#include "platform/core/Component.h"

namespace platform {
class Button;
}

// Turns the button on its own object into the rate-us link.
class RateUS : public platform::Component {
public:
    // Taken from the own object when the scene starts.
    platform::Button* RateUSButton = nullptr;

    void start() override;
};
