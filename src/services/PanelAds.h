#pragma once

#include <cstdint>

#include "platform/core/Component.h"

// A panel shown over a screen: its own placement gives the banner and an
// interstitial while it is up; closing it brings back the screen's banner.
class PanelAds : public platform::Component {
public:
    std::int32_t PanelAdsIndex = 0;
    std::int32_t SmartBannerIndex = 0;

    void on_enable() override;
    void on_disable() override;
};
