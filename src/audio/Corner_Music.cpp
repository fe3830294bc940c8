#include "audio/Corner_Music.h"

#include <cmath>

#include "audio/AudioIM.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "state/Singleton_Cls.h"

namespace {
constexpr std::int32_t kSoundOff = 1;
}  // namespace

void Corner_Music::start() {
    if (Singleton_Cls::Instance()->Sound_Mode == kSoundOff) return;
    Audio->playMusic(-1);
    platform::AudioSource* music = Audio->bgMusicAudioSource;
    // A position kept for another clip (none yet, or a tune changed) means nothing here.
    if (music != nullptr && music->is_playing() && music->clip->name == carried_clip_) {
        music->play_from(carried_sample_);
    }
}

void Corner_Music::late_update() {
    const platform::AudioSource* music = Audio->bgMusicAudioSource;
    if (music == nullptr || !music->is_playing()) return;
    // The voice moves on by this frame's time after the frame's scripts have
    // run; a screen left now hands on where it will have got to.
    const platform::AudioClip& clip = *music->clip;
    const double ahead = static_cast<double>(time().unscaled_delta_time()) * clip.sample_rate * music->playback_rate();
    const std::size_t next = music->position_samples() + static_cast<std::size_t>(std::lround(ahead));
    carried_sample_ = clip.samples.empty() ? 0 : next % clip.samples.size();
    carried_clip_ = clip.name;
    carried_rate_ = clip.sample_rate;
}

double Corner_Music::carried_seconds() {
    return carried_rate_ > 0 ? static_cast<double>(carried_sample_) / carried_rate_ : 0.0;
}

void Corner_Music::reset_for_tests() {
    carried_sample_ = 0;
    carried_clip_.clear();
    carried_rate_ = 0;
}
