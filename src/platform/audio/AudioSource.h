#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace platform {

class AudioMixer;

// A playback voice. play() starts the clip from the beginning (restarting it
// when it plays already); a non-looping source stops at the end of its clip.
class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    AudioClipPtr clip;
    bool loop = false;
    bool play_on_awake = false;  // plays whenever its object becomes enabled
    float volume = 1.0f;

    void play();
    void stop();
    bool is_playing() const { return playing_; }
    // Position of the next sample to play.
    double position_seconds() const;
    std::size_t position_samples() const { return position_; }
    // How many times play() started it (scenario checks of restarts).
    int play_count() const { return play_count_; }

    void on_enable() override;
    void on_disable() override;

    // Mixer side: moves the play head; a non-looping source stops at its end.
    void advance_samples(std::size_t count);

private:
    AudioMixer* mixer_ = nullptr;
    bool playing_ = false;
    std::size_t position_ = 0;
    int play_count_ = 0;
};

}  // namespace platform
