#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace platform {

class AudioSource;

// Process-wide playback state: the playing sources, the listener volume and
// the device that makes them heard.
class AudioMixer {
public:
    AudioMixer();
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    float listener_volume() const { return listener_volume_; }
    void set_listener_volume(float v) { listener_volume_ = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

    void set_device(std::unique_ptr<AudioDevice> device);
    AudioDevice& device() { return *device_; }

    void add(AudioSource& source);
    void remove(AudioSource& source);
    const std::vector<AudioSource*>& playing() const { return playing_; }
    void update(double dt);

private:
    std::unique_ptr<AudioDevice> device_;
    std::vector<AudioSource*> playing_;
    float listener_volume_ = 1.0f;
};

}  // namespace platform
