/*
 * Moves a voice's play head through its clip and keeps the voice in the mixer's list while it
 * plays. Playing joins the list and stopping leaves it; in between, the device calls advance()
 * with each frame's time, and a one-shot that runs out stops itself. mixer_ is set only while the
 * voice is listed, so the destructor knows whether it must leave.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"

namespace platform {

AudioSource::~AudioSource() {
    if (mixer_ != nullptr) mixer_->remove(*this);
}

void AudioSource::play() {
    position_ = 0;
    fraction_ = 0.0;
    ++play_count_;
    if (!clip || clip->length() == 0) {
        // Nothing to play: it ends at once, as an empty clip would.
        stop();
        return;
    }
    playing_ = true;
    // A restart finds mixer_ still set and keeps its place, so the voice is never listed twice.
    if (mixer_ == nullptr) {
        mixer_ = &engine().audio();
        mixer_->add(*this);
    }
}

void AudioSource::play_from(std::size_t sample) {
    play();
    // A missing or empty clip leaves playing_ false, which also keeps the modulo below from
    // dividing by zero.
    if (!playing_) return;
    const std::size_t length = clip->length();
    if (sample < length) {
        position_ = sample;
    } else if (loop) {
        position_ = sample % length;
    } else {
        stop();  // past its end: a one-shot has nothing left to play
    }
}

void AudioSource::stop() {
    playing_ = false;
    position_ = 0;
    fraction_ = 0.0;
    if (mixer_ != nullptr) {
        mixer_->remove(*this);
        mixer_ = nullptr;
    }
}

double AudioSource::position_seconds() const {
    return clip && clip->sample_rate > 0 ? static_cast<double>(position_) / clip->sample_rate : 0.0;
}

void AudioSource::on_enable() {
    if (play_on_awake && clip) play();
}

void AudioSource::on_disable() { stop(); }

float AudioSource::playback_rate() const {
    if (std::isnan(pitch)) return 1.0f;
    return std::clamp(pitch, 0.0f, kMaxPitch);
}

float AudioSource::heard_volume() const {
    const float group_volume = mixer_ != nullptr ? mixer_->group_volume(group) : 1.0f;
    return volume * group_volume;
}

void AudioSource::advance(double seconds) {
    if (!playing_ || !clip || clip->length() == 0 || !(seconds > 0.0)) return;
    // At 22050 Hz and pitch 1, a 1/60 s frame is 367.5 samples: the head moves 367, then 368 with
    // the carried half.
    const double exact = seconds * clip->sample_rate * playback_rate() + fraction_;
    const double whole = std::floor(exact);
    fraction_ = exact - whole;
    const std::size_t length = clip->length();
    position_ += static_cast<std::size_t>(whole);
    if (position_ >= length) {
        if (loop) {
            position_ %= length;
        } else {
            stop();
        }
    }
}

}  // namespace platform
