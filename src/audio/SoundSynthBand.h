#pragma once

// What the game's tunes are played with: a written line of notes for one
// player, and the band that plays lines into a clip with a little life in
// their levels (the same on every run).

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <vector>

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

// A tune in sections, `seconds` long each, made a section at a time into
// 16 bits (LongClip), so that the whole of it is never in floats: each
// section goes into a buffer of its own with `ring` seconds more for its
// notes to ring on, and what they leave there goes under the next; what
// the last leaves goes round onto the start, as the tune comes round.
// `play(band, i)` plays section i from time 0 with a band of this noise and
// these levels (its noise goes on from one section to the next). A note
// rings at most `ring` seconds past its section's end.
LongClip play_in_sections(const std::vector<double>& seconds, double ring, Noise noise,
                          const std::function<void(Band& band, std::size_t section)>& play, double low = 0.9,
                          double high = 1.1);

}  // namespace synth
