#pragma once

#include <cstdint>

#include "platform/core/Component.h"

// A banner for as long as the loading screen object is up.
class LoadingAd : public platform::Component {
public:
    std::int32_t sceneIndex = 0;

    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;
};
