#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Vec3.h"

namespace platform {
class Rigidbody;
}

// A ball rolled from the keyboard: the axes push it along a steering frame
// that Q and E turn by quarter turns, Space jumps when it stands on ground.
class BallController : public platform::Component {
public:
    static constexpr Phases kPhases = Phases::FixedUpdate | Phases::Update;
    float speed = 500.0f;
    float jumpStrength = 1000.0f;
    // Follows the ball and carries its steering direction.
    platform::Ref<platform::GameObject> parent{this, "parent"};
    std::uint32_t layerMask = 0xffffffffu;  // what counts as ground
    platform::Rigidbody* rb = nullptr;      // the ball's own body, taken at start
    platform::Vec3 movement{};
    bool inputJump = false;
    platform::Vec3 forwardVector{};
    bool grounded = false;

    void start() override;
    void update() override;
    void fixed_update() override;

    static constexpr float kGroundRay = 0.6f;

private:
    void turn(float degrees);
};
