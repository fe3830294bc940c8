#pragma once

#include <atomic>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace platform {
class ClipBank;
}

// The game's sounds, made in code so that the game ships no sound files:
// the park's tune, the water, hooting and park-air loops, the car's engine,
// the rides' gallop and creak, the splash jingle, the click and horn, the
// fail and complete jingles and the impact sounds. Every clip is mono at
// kSampleRate, the same on every run, and made to a set loudness, so that
// the screens sound equally loud; the loops join end to start without a
// click.
class SoundSynth {
public:
    static constexpr int kSampleRate = 22050;

    // The clip names, in the order the game makes them: the audio manager's
    // clip fields by their own names, and the rest.
    static const std::vector<std::string_view>& clip_names();
    static bool loops(std::string_view name);
    // The level the clip is made to: RMS over the whole clip, in dB below
    // full scale. NaN for a name that is not one of the game's.
    static double level_db(std::string_view name);
    // A fresh clip; null for a name that is not one of the game's, or once
    // `stop` (when given) turns true while it is being made.
    static platform::AudioClipPtr make(std::string_view name, const std::atomic<bool>* stop = nullptr);
};

// Puts every one of the game's clips into the bank, made here and now.
void synthesize_game_clips(platform::ClipBank& bank);
// The same clips, made on the bank's own threads while the game starts;
// a scene that asks for one before it is done waits for it.
void start_game_clips(platform::ClipBank& bank);
