#pragma once

#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace platform {
class ClipBank;
}

// The game's sounds, made in code at start-up so that the game ships no
// sound files: the cheerful music, water and hooting loops, the click and
// horn, the fail and complete jingles, the impact sounds and the loading
// loop. Every clip is mono at kSampleRate, the same on every run; the loops
// join end to start without a click.
class SoundSynth {
public:
    static constexpr int kSampleRate = 22050;

    // The clip names, as the audio manager's clip fields are named.
    static const std::vector<std::string_view>& clip_names();
    static bool loops(std::string_view name);
    // A fresh clip; null for a name that is not one of the game's.
    static platform::AudioClipPtr make(std::string_view name);
};

// Puts every one of the game's clips into the bank.
void synthesize_game_clips(platform::ClipBank& bank);
