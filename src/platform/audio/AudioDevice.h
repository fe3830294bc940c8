#pragma once

#include <vector>

namespace platform {

class AudioSource;

// Plays the mix. The engine hands it the playing sources once a frame.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Called once a frame with the real (unscaled) frame time. A device must
    // move every source's play head, so that a non-looping clip ends.
    virtual void update(const std::vector<AudioSource*>& playing, float listener_volume, double dt) = 0;
    // A source stopped or went away: drop anything held for it.
    virtual void forget(const AudioSource& /*source*/) {}
};

// Headless: plays nothing, but advances playback in step with time.
class NullAudioDevice : public AudioDevice {
public:
    void update(const std::vector<AudioSource*>& playing, float listener_volume, double dt) override;

private:
    std::vector<AudioSource*> sources_;
};

}  // namespace platform
