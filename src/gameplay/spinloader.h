#pragma once

#include "platform/core/Component.h"

// Button handler that takes the player to the prize wheel.
class spinloader : public platform::Component {
public:
    void loadspin();
};
