#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Vec3.h"

// Follows a target at the offset it had when the scene started; the
// follower's own rotation is left alone.
class Players_Chase : public platform::Component {
public:
    static constexpr Phases kPhases = Phases::LateUpdate;
    platform::Ref<platform::GameObject> player{this, "player"};
    platform::Vec3 offset{};

    void start() override;
    void late_update() override;
};
