#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class AudioSource;
class CarController;
}  // namespace platform

// The car's engine: a looping voice (the AudioSource on the same object)
// that runs while the car is being driven and whose pitch follows the car's
// speed, from `idle_pitch` standing still to `top_pitch` at `top_speed`
// and over. Silent while game time stands (a result on screen) and while the
// game's sound gate is shut.
class EngineSound : public platform::Component {
public:
    static constexpr Phases kPhases = Phases::Update;
    platform::Ref<platform::CarController> Car{this, "Car"};

    float idle_pitch = 1.0f;
    float top_pitch = 2.2f;
    float top_speed = 14.0f;  // metres per second

    // The pitch for a speed (either way).
    float pitch_for(float speed) const;

    void awake() override;
    void update() override;
    void on_disable() override;

private:
    platform::AudioSource* voice_ = nullptr;
};
