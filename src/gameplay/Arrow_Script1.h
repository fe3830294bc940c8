#pragma once

#include "platform/core/Component.h"

// The bobbing marker over the parked car: up and down between its scene
// height and the low point, for ever.
class Arrow_Script1 : public platform::Component {
public:
    void start() override;
    static constexpr float kLowY = -9.0f;
    static constexpr double kSeconds = 1.0;
};
