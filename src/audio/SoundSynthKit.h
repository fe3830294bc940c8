#pragma once

// The tools the game's clips are made with: deterministic noise, tones made
// of partials with an envelope, noise bursts, simple filters, and the level
// of a finished clip. Everything is mono at kRate and the same on every run.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <atomic>
#include <vector>

namespace synth {

using Samples = std::vector<float>;

inline constexpr int kRate = 22050;
inline constexpr double kTau = 2.0 * std::numbers::pi;

// Sample index of a time in seconds.
std::size_t at(double seconds);
// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double midi(double note);

// Thrown out of a recipe when the clip is no longer wanted (the game is
// closing while it is still being made); see SoundSynth::make.
struct Abandoned {};
// Called at every note; throws Abandoned once the stop flag of the
// WantedWhile alive on this thread turns true.
void check_wanted();
class WantedWhile {
public:
    explicit WantedWhile(const std::atomic<bool>* stop);
    ~WantedWhile();
    WantedWhile(const WantedWhile&) = delete;
    WantedWhile& operator=(const WantedWhile&) = delete;

private:
    const std::atomic<bool>* outer_;
};

// The same noise on every run, so that every clip is too.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed != 0 ? seed : 1u) {}
    // -1..1
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }
    double between(double low, double high) { return low + (high - low) * (next() + 1.0) * 0.5; }

private:
    std::uint32_t state_;
};

// One sine component of a tone: at `ratio` times the note's frequency, at
// `level` of the note, fading `fade` per second faster than the note.
struct Partial {
    double ratio;
    double level;
    double fade = 0.0;
};

// How a tone sounds: its partials and its envelope. The level rises over
// `attack`, falls by `decay` per second (exponentially), and fades out over
// the last `release` seconds of the note; vibrato (a fraction of the pitch,
// at 5.5 Hz) sets in after `vibrato_delay`.
struct Timbre {
    std::vector<Partial> partials;
    double attack = 0.004;
    double decay = 0.0;
    double release = 0.03;
    double vibrato = 0.0;
    double vibrato_delay = 0.15;
    double glide = 0.0;  // pitch change over the note, as a fraction
};

// Players the tune and the jingles share: a mellow marimba (its strong
// fourth partial fading fast) and small bells (the clangy partials of a
// glockenspiel).
extern const Timbre kMarimba;
extern const Timbre kBells;

// Adds a note of `length` seconds from `start`. A note that runs past the
// end of `out` is cut there; one that has died away stops early.
void tone(Samples& out, const Timbre& timbre, double start, double length, double freq, double level);

// A burst of noise, shaped by a one-pole low-pass (`lowpass` = 1: none) or,
// with `bright`, by what that low-pass leaves out.
struct Burst {
    double start;
    double length;
    double level;
    double decay;  // per second
    double lowpass = 1.0;
    bool bright = false;
    double attack = 0.001;
};
void burst(Samples& out, const Burst& b, Noise& noise);

// A damped ring at `freq` (a struck wooden or metal body).
void ring(Samples& out, double start, double freq, double level, double decay);

// One-pole filters over a whole clip.
void lowpass(Samples& s, double coefficient);
void highpass(Samples& s, double coefficient);

// Root-mean-square level in dB below full scale; -inf for silence.
double rms_db(const Samples& s);
double peak(const Samples& s);
// Scales the clip to an RMS level (dBFS), then turns it down for a moment
// around any peak above `ceiling`, so that nothing clips or distorts.
void set_level(Samples& s, double rms_dbfs, float ceiling = 0.95f);

// A one-shot starts and stops at silence.
void fade_ends(Samples& s, double seconds = 0.004);
// A loop made of notes: what rings on past its end sounds over its start,
// as it would when the loop comes round again.
Samples wrap_loop(Samples longer, std::size_t length);
// A loop of continuous sound (noise beds): its overhang is cross-faded over
// its start, so the last sample runs on into the first.
Samples fold_loop(Samples longer, std::size_t length);

// A long clip while it is made (the tune): 16 bits a sample in blocks that
// each carry a scale of their own, so that it is never held whole in floats,
// which would take twice the room of the finished clip. The samples come in
// order; the first `held` stay floats until finish(), so that what a loop
// rings on past its end can still be added onto its start.
class LongClip {
public:
    LongClip(std::size_t length, std::size_t held);
    std::size_t size() const { return samples_.size(); }
    // The next `count` samples, in order.
    void append(const float* from, std::size_t count);
    // Adds `count` samples onto the first ones (count <= held).
    void add_to_start(const float* from, std::size_t count);
    // Sets its level as set_level does and hands over the finished samples.
    std::vector<std::int16_t> level(double rms_dbfs, float ceiling = 0.95f) &&;

private:
    static constexpr std::size_t kBlock = 16384;
    void store_block(std::size_t block, const float* from, std::size_t count);

    std::vector<std::int16_t> samples_;
    std::vector<float> scales_;    // a block's sample is its 16 bits times this
    std::vector<float> head_;      // the first blocks, still floats
    std::vector<float> pending_;   // the block being filled
    std::size_t written_ = 0;
};

}  // namespace synth
