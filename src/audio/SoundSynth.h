#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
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
// click. They are made in floats and kept at 16 bits.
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
    // The clip's length in samples, known without making it; 0 for a name
    // that is not one of the game's.
    static std::size_t length(std::string_view name);
    // A fresh clip, 16-bit; null for a name that is not one of the game's,
    // or once `stop` (when given) turns true while it is being made.
    static platform::AudioClipPtr make(std::string_view name, const std::atomic<bool>* stop = nullptr);
    // The same clip's samples alone.
    static std::optional<std::vector<std::int16_t>> make_samples(std::string_view name,
                                                                 const std::atomic<bool>* stop = nullptr);
};

// Puts every one of the game's clips into the bank, made here and now.
void synthesize_game_clips(platform::ClipBank& bank);
// The same clips, made on the bank's own threads while the game starts. The
// bank hands each out at once with its length; it sounds once it is made.
void start_game_clips(platform::ClipBank& bank);
