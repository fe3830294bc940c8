#pragma once

#include <cstddef>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"

namespace platform {
class AudioSource;
class GameObject;
}  // namespace platform

// A ride's own sound, heard while someone rides it and it moves: the ride
// counts as boarded while `Rider_View` (its camera) is active, and as moving
// while a point fixed to `Moving_Part` travels. The voice is the
// AudioSource on the same object.
//
// - Loop: the voice loops while boarded and moving (the horses' gallop).
// - Turns: the voice plays once each time the moving part swings back (the
//   pendulum swing's creak at each end of its swing).
// - Beats: the voice plays once every `beat_seconds` (the chain swing's
//   creak as it goes round).
// Successive one-shots step through `pitches`, so no two in a row sound
// quite alike.
//
// Silent while game time stands and while the game's sound gate is shut.
class RideSound : public platform::Component {
public:
    static constexpr Phases kPhases = Phases::Update;
    enum class Kind { Loop, Turns, Beats };

    platform::Ref<platform::GameObject> Rider_View{this, "Rider_View"};
    platform::Ref<platform::GameObject> Moving_Part{this, "Moving_Part"};
    Kind kind = Kind::Loop;
    float beat_seconds = 1.6f;
    static constexpr std::size_t kPitches = 3;
    float pitches[kPitches] = {1.0f, 0.92f, 1.06f};

    // Seen moving in the last frames (for checks).
    bool moving() const { return moving_; }

    void awake() override;
    void update() override;
    void on_disable() override;

private:
    void silence();
    void sound_once();

    platform::AudioSource* voice_ = nullptr;
    bool tracking_ = false;
    platform::Vec3 last_point_{};
    platform::Vec3 last_heading_{};  // the last clear direction of travel
    bool has_heading_ = false;
    float still_for_ = 0.0f;  // seconds since the point last travelled
    float since_beat_ = 0.0f;
    bool moving_ = false;
    std::size_t next_pitch_ = 0;
};
