#pragma once

#include <cstdint>

#include "platform/core/Component.h"

// A native ad inside the panel that carries it, for as long as the panel is shown.
class ZelvoNativeAd : public platform::Component {
public:
    std::int32_t sceneIndex = 0;

    void on_enable() override;
    void on_disable() override;
};
