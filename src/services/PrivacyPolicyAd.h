#pragma once

#include <cstdint>

#include "platform/core/Component.h"

// No banner over the privacy policy; it comes back when the panel closes.
class PrivacyPolicyAd : public platform::Component {
public:
    std::int32_t sceneIndex = 0;

    void on_enable() override;
    void on_disable() override;
};
