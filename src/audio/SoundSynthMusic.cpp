// The park's tune: 84 seconds at 120 beats a minute in C major before it
// comes round again. Six sections: a bell intro, the marimba theme, a
// flute song over a gentler beat, the theme again with a higher ending and
// bells around it, a call and answer between marimba and flute, and the
// theme once more with the flute along an octave below. Under it all an
// oom-pah bass, off-beat chords and a soft drum kit, like a fairground.
#include <algorithm>
#include <string_view>

#include <utility>

#include "audio/SoundSynthBand.h"
#include "audio/SoundSynthKit.h"
#include "audio/SoundSynthRecipes.h"
#include "audio/SoundSynthScore.h"

namespace synth {

namespace {

constexpr double kStep = 0.125;  // a sixteenth at 120 beats a minute
constexpr double kBar = kStep * kStepsPerBar;

// ---------------------------------------------------------------- the players

const Timbre kFlute{{{1.0, 1.0}, {2.0, 0.2}, {3.0, 0.07}, {4.0, 0.025}}, 0.05, 0.25, 0.08, 0.005, 0.18};
const Timbre kBass{{{1.0, 1.0}, {2.0, 0.5, 3.0}, {3.0, 0.2, 6.0}, {4.0, 0.08, 8.0}}, 0.006, 2.5, 0.05};
const Timbre kPluck{{{1.0, 1.0}, {2.0, 0.45, 6.0}, {3.0, 0.2, 10.0}, {5.0, 0.06, 20.0}}, 0.003, 7.0, 0.04};
const Timbre kHarp{{{1.0, 1.0}, {2.0, 0.3, 4.0}, {3.0, 0.1, 8.0}}, 0.004, 2.2, 0.1};
const Timbre kKick{{{1.0, 1.0}}, 0.001, 16.0, 0.03, 0.0, 0.15, -0.55};

enum class Bass { OomPah, Held, Walking };
enum class Comp { OffBeat, Harp };
enum class Drums { Light, Full };

struct Section {
    std::string_view chords;
    Line lead;
    Line second;
    Bass bass;
    Comp comp;
    Drums drums;
    bool bells;  // chord bells around the melody
};

// ---------------------------------------------------------------- the score

constexpr std::string_view kIntroBells =
    "C6-2 E6-2 G6-2 E6-2 C6-2 E6-2 G6-2 E6-2 | B5-2 D6-2 G6-2 D6-2 B5-2 D6-2 G6-4";

constexpr std::string_view kTheme =
    "E5-4 G5-4 C6-4 G5-4 | D5-6 B4-2 D5-4 G5-4 | C5-4 E5-4 A5-6 G5-2 | F5-8 A5-4 R-4 |"
    "G5-2 E5-2 G5-2 E5-2 C6-4 G5-4 | F5-2 E5-2 D5-2 E5-2 F5-4 D5-4 | C5-4 A4-4 B4-4 D5-4 | C5-12 R-4";

constexpr std::string_view kThemeHigh =
    "E5-4 G5-4 C6-4 G5-4 | D5-6 B4-2 D5-4 G5-4 | C5-4 E5-4 A5-6 G5-2 | A5-4 G5-2 F5-2 A5-4 C6-4 |"
    "E6-4 D6-2 C6-2 G5-4 E5-4 | D6-6 B5-2 G5-4 B5-4 | A5-4 F5-4 G5-2 A5-2 B5-4 | C6-12 R-4";

constexpr std::string_view kThemeChords = "C G Am F C G F,G C";

constexpr std::string_view kSong =
    "A5-6 B5-2 C6-4 B5-4 | G5-8 E5-4 R-4 | F5-4 A5-4 C6-4 A5-4 | G5-12 R-4 |"
    "F5-6 E5-2 D5-4 F5-4 | G5-6 F5-2 E5-4 D5-4 | E5-4 G5-4 A5-4 C6-4 | B5-8 D6-4 R-4";

constexpr std::string_view kSongChords = "Am Em F C Dm G Em,Am G";

constexpr std::string_view kCall =
    "A5-2 A5-2 A5-4 G5-2 F5-2 G5-4 | B5-4 G5-4 D5-8 | R-16 | R-16 |"
    "D6-2 C6-2 A5-2 F5-2 D5-4 F5-4 | B5-2 A5-2 G5-2 F5-2 D5-4 G5-4 | R-16 | R-16";

constexpr std::string_view kAnswer =
    "R-16 | R-16 | G5-2 G5-2 G5-4 E5-2 D5-2 E5-4 | E5-4 A5-4 C6-8 |"
    "R-16 | R-16 | E5-4 G5-4 C6-4 E6-4 | D6-12 R-4";

constexpr std::string_view kCallChords = "F G Em Am Dm G C G7";

const Section kSections[] = {
    {"C G", {kIntroBells, &kBells, 0.24}, {}, Bass::OomPah, Comp::OffBeat, Drums::Full, false},
    {kThemeChords, {kTheme, &kMarimba, 0.34}, {}, Bass::OomPah, Comp::OffBeat, Drums::Full, false},
    {kSongChords, {kSong, &kFlute, 0.26}, {}, Bass::Held, Comp::Harp, Drums::Light, false},
    {kThemeChords, {kThemeHigh, &kMarimba, 0.34}, {}, Bass::OomPah, Comp::OffBeat, Drums::Full, true},
    {kCallChords, {kCall, &kMarimba, 0.34}, {kAnswer, &kFlute, 0.26}, Bass::Walking, Comp::OffBeat, Drums::Full,
     false},
    {kThemeChords, {kThemeHigh, &kMarimba, 0.32}, {kThemeHigh, &kFlute, 0.13, -12}, Bass::OomPah, Comp::OffBeat,
     Drums::Full, true},
};

// ---------------------------------------------------------------- the band

// The bass keeps to E2..D#3, where a small speaker still carries its overtones.
int bass_note(int pitch_class) { return 40 + ((pitch_class - 4) % 12 + 12) % 12; }

void play_bass(Band& band, const std::vector<Chord>& chords, Bass style, double at_time) {
    constexpr double kLevel = 0.34;
    for (const Chord& c : chords) {
        const double t = at_time + c.step * kStep;
        const int root = bass_note(c.root);
        const int fifth = root + 7 > 52 ? root - 5 : root + 7;
        const int third = root + (c.minor ? 3 : 4);
        const int beats = c.length / 4;
        switch (style) {
            case Bass::Held:
                tone(band.out, kBass, t, c.length * kStep * 0.95, midi(root), band.touch(kLevel));
                break;
            case Bass::OomPah:
                // Root, then the fifth half a bar on; a half-bar chord has its root alone.
                tone(band.out, kBass, t, 0.45, midi(root), band.touch(kLevel));
                if (beats == 4) tone(band.out, kBass, t + 4 * kStep * 2, 0.45, midi(fifth), band.touch(kLevel));
                break;
            case Bass::Walking: {
                const int walk[4] = {root, third, fifth, third};
                for (int b = 0; b < beats; ++b) {
                    tone(band.out, kBass, t + b * 4 * kStep, 0.45, midi(walk[b]), band.touch(kLevel * 0.9));
                }
                break;
            }
        }
    }
}

void play_comp(Band& band, const std::vector<Chord>& chords, Comp style, double at_time) {
    for (const Chord& c : chords) {
        const double t = at_time + c.step * kStep;
        const std::vector<int> tones = c.tones(57);
        if (style == Comp::OffBeat) {
            // "Pah" on the second and fourth beats.
            for (int beat = 1; beat < c.length / 4; beat += 2) {
                for (int note : tones) {
                    tone(band.out, kPluck, t + beat * 4 * kStep, 0.2, midi(note), band.touch(0.085));
                }
            }
        } else {
            // A rippling harp: up the chord and back in eighths.
            const int order[8] = {0, 1, 2, 3, 2, 1, 2, 1};
            std::vector<int> up = tones;
            up.push_back(tones[0] + 12);
            for (int i = 0; i < c.length / 2; ++i) {
                const int note = up[static_cast<std::size_t>(order[i % 8]) % up.size()];
                tone(band.out, kHarp, t + i * 2 * kStep, 0.5, midi(note), band.touch(0.08));
            }
        }
    }
}

void play_bells(Band& band, const std::vector<Chord>& chords, double at_time) {
    for (const Chord& c : chords) {
        const std::vector<int> tones = c.tones(79);
        for (int beat = 0; beat < c.length / 4; ++beat) {
            const int note = tones[static_cast<std::size_t>(beat) % tones.size()];
            tone(band.out, kBells, at_time + (c.step + beat * 4 + 2) * kStep, 0.4, midi(note), band.touch(0.05));
        }
    }
}

void kick(Band& band, double t, double level) { tone(band.out, kKick, t, 0.16, 110.0, band.touch(level)); }

void clap(Band& band, double t, double level) {
    burst(band.out, {t, 0.14, band.touch(level), 28.0, 0.55}, band.noise);
    ring(band.out, t, 190.0, level * 0.5, 35.0);
}

void hat(Band& band, double t, double level) {
    burst(band.out, {t, 0.035, band.touch(level), 90.0, 0.5, true}, band.noise);
}

void play_drums(Band& band, int bars, Drums style, double at_time) {
    for (int bar = 0; bar < bars; ++bar) {
        const double t0 = at_time + bar * kBar;
        const bool last = bar == bars - 1;
        for (int step = 0; step < kStepsPerBar; ++step) {
            const double t = t0 + step * kStep;
            const bool fill = last && step >= 12;
            if (step == 0 || (style == Drums::Full && step == 8)) kick(band, t, 0.5);
            if (style == Drums::Full && step == 4) clap(band, t, 0.2);
            if (style == Drums::Full && step == 12 && !fill) clap(band, t, 0.2);
            if (fill) clap(band, t, 0.08 + 0.04 * (step - 12));
            if (step % 4 == 2) hat(band, t, style == Drums::Full ? 0.1 : 0.07);
            if (style == Drums::Light && step % 2 == 1) {
                burst(band.out, {t, 0.06, band.touch(0.025), 40.0, 0.3, true, 0.02}, band.noise);
            }
        }
    }
}

}  // namespace

Samples park_music() {
    int total_bars = 0;
    for (const Section& s : kSections) total_bars += bars_of_chords(s.chords);
    const std::size_t length = at(total_bars * kBar);
    Samples ringing(length + at(2.0));
    Band band{ringing, Noise{2024}};
    double t = 0.0;
    for (const Section& s : kSections) {
        const std::vector<Chord> chords = read_chords(s.chords);
        const int bars = bars_of_chords(s.chords);
        play_line(band, s.lead, t, kStep);
        play_line(band, s.second, t, kStep);
        play_bass(band, chords, s.bass, t);
        play_comp(band, chords, s.comp, t);
        if (s.bells) play_bells(band, chords, t);
        play_drums(band, bars, s.drums, t);
        t += bars * kBar;
    }
    // The last bar's notes ring on into the intro as the tune comes round.
    return wrap_loop(std::move(ringing), length);
}

// Every written line fills whole bars and matches its section's chords.
bool park_music_score_reads() {
    for (const Section& s : kSections) {
        if (!lines_fill_bars(s.chords, {&s.lead, &s.second})) return false;
    }
    return true;
}

}  // namespace synth
