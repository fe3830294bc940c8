// The fun corner's tune: a gentle lullaby for the quiet screens (the fun
// corner, the shop, the prize wheel and the level map), 24 bars at 84 beats
// a minute in F major, about 69 seconds before it comes round. A music box
// sings the theme, a soft flute answers over a rippling harp, and the theme
// comes back with the flute humming along below. A held pad and a soft bass
// lie under it all, so that no rest in the tune falls silent; no drums.
#include <string_view>
#include <utility>

#include "audio/SoundSynthBand.h"
#include "audio/SoundSynthKit.h"
#include "audio/SoundSynthRecipes.h"
#include "audio/SoundSynthScore.h"

namespace synth {

namespace {

constexpr double kStep = 60.0 / 84.0 / 4.0;  // a sixteenth at 84 beats a minute
constexpr double kBar = kStep * kStepsPerBar;

// A tine plucked in a small box: a clear fundamental, a soft octave and a
// faint high shimmer that fades at once.
const Timbre kMusicBox{{{1.0, 1.0}, {2.0, 0.16, 4.0}, {4.1, 0.05, 25.0}}, 0.002, 1.4, 0.12};
const Timbre kSoftFlute{{{1.0, 1.0}, {2.0, 0.12}, {3.0, 0.03}}, 0.09, 0.3, 0.15, 0.004, 0.25};
const Timbre kHarp{{{1.0, 1.0}, {2.0, 0.25, 4.0}, {3.0, 0.08, 8.0}}, 0.005, 1.8, 0.12};
// Slow to swell and slow to go: the bed the tune lies on.
const Timbre kPad{{{1.0, 1.0}, {2.0, 0.18}, {3.0, 0.04}}, 0.6, 0.05, 0.7};
const Timbre kSoftBass{{{1.0, 1.0}, {2.0, 0.3, 2.0}}, 0.03, 0.6, 0.2};

struct Section {
    std::string_view chords;
    Line lead;
    Line second;
    bool harp;  // a rippling harp instead of the pad's slow chords alone
};

constexpr std::string_view kTheme =
    "A5-4 C6-4 A5-4 F5-4 | G5-8 E5-4 C5-4 | F5-4 A5-4 D6-6 C6-2 | Bb5-8 A5-4 G5-4 |"
    "A5-4 C6-4 F6-6 E6-2 | D6-4 Bb5-4 C6-4 G5-4 | A5-4 F5-4 D5-4 F5-4 | G5-4 E5-4 F5-8";

constexpr std::string_view kThemeChords = "F C Dm Bb F Bb,C F,Dm C,F";

constexpr std::string_view kSong =
    "F5-6 E5-2 D5-4 A5-4 | C6-8 A5-4 R-4 | D6-4 C6-4 Bb5-4 D6-4 | C6-12 R-4 |"
    "Bb5-6 A5-2 G5-4 Bb5-4 | A5-4 G5-4 E5-4 C5-4 | E5-4 A5-4 F5-4 A5-4 | G5-8 E5-4 R-4";

constexpr std::string_view kSongChords = "Dm Am Bb F Gm C Am,Dm Gm,C";

const Section kSections[] = {
    {kThemeChords, {kTheme, &kMusicBox, 0.32}, {}, false},
    {kSongChords, {kSong, &kSoftFlute, 0.22}, {}, true},
    {kThemeChords, {kTheme, &kMusicBox, 0.3}, {kTheme, &kSoftFlute, 0.1, -12}, true},
};

void play_bed(Band& band, const std::vector<Chord>& chords, bool harp, double at_time) {
    for (const Chord& c : chords) {
        const double t = at_time + c.step * kStep;
        const double length = c.length * kStep;
        // The pad's notes overlap into the next chord, so the bed never stops.
        for (int note : c.tones(53)) tone(band.out, kPad, t, length + 0.5, midi(note), band.touch(0.05));
        const int bass = 41 + ((c.root - 5) % 12 + 12) % 12;  // F2..E3
        tone(band.out, kSoftBass, t, length * 0.95, midi(bass), band.touch(0.22));
        if (!harp) continue;
        // Up the chord and back, in eighths.
        const int order[8] = {0, 1, 2, 3, 2, 1, 2, 1};
        std::vector<int> up = c.tones(65);
        up.push_back(up[0] + 12);
        for (int i = 0; i < c.length / 2; ++i) {
            const int note = up[static_cast<std::size_t>(order[i % 8]) % up.size()];
            tone(band.out, kHarp, t + i * 2 * kStep, 0.8, midi(note), band.touch(0.06));
        }
    }
}

}  // namespace

Samples corner_tune() {
    int total_bars = 0;
    for (const Section& s : kSections) total_bars += bars_of_chords(s.chords);
    const std::size_t length = at(total_bars * kBar);
    Samples ringing(length + at(3.0));
    Band band{ringing, Noise{84}, 0.92, 1.08};
    double t = 0.0;
    for (const Section& s : kSections) {
        play_line(band, s.lead, t, kStep);
        play_line(band, s.second, t, kStep);
        play_bed(band, read_chords(s.chords), s.harp, t);
        t += bars_of_chords(s.chords) * kBar;
    }
    // The last notes ring on into the first as the tune comes round.
    return wrap_loop(std::move(ringing), length);
}

bool corner_tune_score_reads() {
    for (const Section& s : kSections) {
        if (!lines_fill_bars(s.chords, {&s.lead, &s.second})) return false;
    }
    return true;
}

}  // namespace synth
