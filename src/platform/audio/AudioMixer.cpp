/*
 * Keeps the list of playing sources and hands it to the current device on each update. A silent
 * device fills in whenever none is given, so the calls here need no null test.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"

namespace platform {

AudioMixer::AudioMixer() : device_(std::make_unique<NullAudioDevice>()) {}

AudioMixer::~AudioMixer() = default;

void AudioMixer::set_device(std::unique_ptr<AudioDevice> device) {
    device_ = device ? std::move(device) : std::make_unique<NullAudioDevice>();
}

void AudioMixer::add(AudioSource& source) {
    // A source added twice is still listed once, so the device does not receive it twice.
    if (std::find(playing_.begin(), playing_.end(), &source) == playing_.end()) playing_.push_back(&source);
}

void AudioMixer::remove(AudioSource& source) {
    std::erase(playing_, &source);
    device_->forget(source);
}

void AudioMixer::update(double dt) { device_->update(playing_, listener_volume_, dt); }

}  // namespace platform
