#pragma once

#include "platform/core/Component.h"

namespace platform {
class MeshRenderer;
}

// Scrolls its object's main texture sideways with the game clock.
class Texture_change_IM : public platform::Component {
public:
    static constexpr Phases kPhases = Phases::Update;
    float scrollSpeed = 1.0f;
    platform::MeshRenderer* rend = nullptr;  // the object's own, taken at start

    void start() override;
    void update() override;
};
