#pragma once

// What the game's tunes are played with: a written line of notes for one
// player, and the band that plays lines into a clip with a little life in
// their levels (the same on every run).

#include <initializer_list>
#include <string_view>

#include "audio/SoundSynthKit.h"

namespace synth {

struct Line {
    std::string_view notes;  // the written form of SoundSynthScore.h; empty: nobody plays
    const Timbre* timbre = nullptr;
    double level = 0.0;
    int shift = 0;  // semitones
};

struct Band {
    Samples& out;
    Noise noise;
    double low = 0.9, high = 1.1;  // each note's level, as a share of the line's
    double touch(double level) { return level * noise.between(low, high); }
};

// Plays the line from `at_time`, `step` seconds a sixteenth.
void play_line(Band& band, const Line& line, double at_time, double step);
// Every written line fills as many bars as the chords under it.
bool lines_fill_bars(std::string_view chords, std::initializer_list<const Line*> lines);

}  // namespace synth
