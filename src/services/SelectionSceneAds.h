#pragma once

#include <cstdint>

#include "platform/core/Component.h"

// A selection screen greets the player with an interstitial, then keeps a banner up.
class SelectionSceneAds : public platform::Component {
public:
    std::int32_t sceneIndex = 0;

    void on_enable() override;
};
