#pragma once

#include <cstdint>

#include "platform/core/Component.h"

// The main menu's banner; every return to the menu after the first one in
// the process is greeted with an interstitial first.
class BackToMainMenuAd : public platform::Component {
public:
    std::int32_t sceneIndex = 0;

    // Shared by every instance and kept across scenes.
    static inline bool isBack = false;

    void on_enable() override;

    static void reset_for_tests() { isBack = false; }
};
