#pragma once

// A small written form for the game's tunes, so that a melody reads like
// one. Time is counted in sixteenth notes ("steps"); a bar has 16.
//
//   melody:  "E5-4 G5-4 C6-4 G5-4 | D5-6 B4-2 D5-4 G5-4"
//            a note (letter, optional # or b, octave) or R for a rest, then
//            "-" and its length in steps; "|" ends a bar, which must be full.
//   chords:  "C G Am F,G"  one chord a bar, or two (half a bar each) joined
//            by a comma: a root with nothing (major), m (minor) or 7.

#include <string>
#include <string_view>
#include <vector>

namespace synth {

inline constexpr int kStepsPerBar = 16;

struct ScoreNote {
    int step;    // from the start of the line
    int length;  // in steps
    int note;    // MIDI number
};

struct Chord {
    int step;
    int length;
    int root;           // pitch class, 0 = C
    bool minor = false;
    bool seventh = false;
    // MIDI numbers of the chord's tones nearest above `low`, root first.
    std::vector<int> tones(int low) const;
};

// Thrown for a score that does not read: a fault in the game's own tunes,
// which the clip tests catch.
struct ScoreError {
    std::string what;
};

std::vector<ScoreNote> read_melody(std::string_view text);
std::vector<Chord> read_chords(std::string_view text);
// Bars in a melody or chord line.
int bars_of_melody(std::string_view text);
int bars_of_chords(std::string_view text);

}  // namespace synth
