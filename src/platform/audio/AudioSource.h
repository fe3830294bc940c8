#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace platform {

class AudioMixer;

// What a voice belongs to, for the volumes a player sets apart: the music,
// or everything else (clicks, rides, the park's own sounds).
enum class AudioGroup { Effects, Music };

// A playback voice. play() starts the clip from the beginning (restarting it
// when it plays already); a non-looping source stops at the end of its clip.
// A clip whose samples are not made yet plays all the same: the play head
// moves by the clip's length, and the device sounds it from the head once
// the samples are there.
class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    AudioClipPtr clip;
    bool loop = false;
    bool play_on_awake = false;  // plays whenever its object becomes enabled
    float volume = 1.0f;
    AudioGroup group = AudioGroup::Effects;
    // Playback rate: 2 plays an octave higher and twice as fast. The play
    // head moves at this rate on every device, so a pitched one-shot ends
    // sooner, the same on every run.
    float pitch = 1.0f;
    // Heard at its own volume whatever the listener volume: the one sound
    // that still plays over a park silenced by a result.
    bool heard_when_muted = false;

    void play();
    // Plays from that sample on, as play() does from the first (wrapped into
    // the clip for a loop): a tune taken up where another voice left it.
    void play_from(std::size_t sample);
    void stop();
    bool is_playing() const { return playing_; }
    // Position of the next sample to play.
    double position_seconds() const;
    std::size_t position_samples() const { return position_; }
    // How many times play() started it (scenario checks of restarts).
    int play_count() const { return play_count_; }

    void on_enable() override;
    void on_disable() override;

    // Mixer side: moves the play head by `seconds` of real time at the
    // source's pitch; a non-looping source stops at its end.
    void advance(double seconds);
    // The pitch as the devices use it: never negative, at most kMaxPitch.
    float playback_rate() const;
    // The source's own volume times its group's in the mix.
    float heard_volume() const;
    // The gain a device plays it at under this listener volume.
    float gain(float listener_volume) const { return heard_volume() * (heard_when_muted ? 1.0f : listener_volume); }
    static constexpr float kMaxPitch = 8.0f;

private:
    AudioMixer* mixer_ = nullptr;
    bool playing_ = false;
    std::size_t position_ = 0;
    double fraction_ = 0.0;  // of a sample, carried from one advance to the next
    int play_count_ = 0;
};

}  // namespace platform
