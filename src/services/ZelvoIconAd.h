#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

// An icon ad spot on its own object: shown while the object is active, and
// refreshed every 8.5 s of game time (removed, then shown half a second later).
class ZelvoIconAd : public platform::Component {
public:
    std::int32_t sceneIndex = 0;

    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

private:
    platform::Sequence DelayForAdIcon();
    void show();
    void hide();
};
