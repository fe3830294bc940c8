#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"

namespace platform {

// Process-wide playback state: the playing sources, the listener volume and
// the device that makes them heard.
class AudioMixer {
public:
    AudioMixer();
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    float listener_volume() const { return listener_volume_; }
    void set_listener_volume(float v) { listener_volume_ = clamped(v); }
    // A volume for every voice of a group (the music apart from the rest),
    // under the listener volume: 0..1, 1 until set.
    float group_volume(AudioGroup group) const { return group_volumes_[index(group)]; }
    void set_group_volume(AudioGroup group, float v) { group_volumes_[index(group)] = clamped(v); }

    void set_device(std::unique_ptr<AudioDevice> device);
    AudioDevice& device() { return *device_; }

    void add(AudioSource& source);
    void remove(AudioSource& source);
    const std::vector<AudioSource*>& playing() const { return playing_; }
    void update(double dt);

private:
    static float clamped(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
    static std::size_t index(AudioGroup group) { return group == AudioGroup::Music ? 1 : 0; }

    std::unique_ptr<AudioDevice> device_;
    std::vector<AudioSource*> playing_;
    float listener_volume_ = 1.0f;
    std::array<float, 2> group_volumes_{1.0f, 1.0f};
};

}  // namespace platform
