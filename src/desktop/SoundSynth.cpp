// Sections: tools (notes, noise, filters) · the loops (music, water,
// hooting, loading) · the short sounds (click, horn, jingles, impacts) ·
// the table of names.
#include "desktop/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <tuple>
#include <utility>

#include "platform/audio/ClipBank.h"

namespace {

using Samples = std::vector<float>;

constexpr int kRate = SoundSynth::kSampleRate;
constexpr double kTau = 2.0 * std::numbers::pi;

std::size_t at(double seconds) { return static_cast<std::size_t>(std::llround(seconds * kRate)); }
double midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// ---------------------------------------------------------------- tools

// The same noise on every run, so that every clip is too.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed != 0 ? seed : 1u) {}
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

enum class Wave { Sine, Triangle, Square };

// Band-limited enough at these pitches: a few odd harmonics make the square.
double square_from(double s1, double s3, double s5) { return (s1 + s3 / 3 + s5 / 5) * 0.8; }

double wave(Wave w, double cycles) {
    const double x = kTau * cycles;
    switch (w) {
        case Wave::Sine: return std::sin(x);
        case Wave::Triangle: {
            const double phase = cycles + 0.25 - std::floor(cycles + 0.25);
            return 1.0 - 4.0 * std::fabs(phase - 0.5);
        }
        case Wave::Square: return square_from(std::sin(x), std::sin(3 * x), std::sin(5 * x));
    }
    return 0.0;
}

struct Note {
    double start;
    double length;
    double freq;
    double amp;
    Wave shape = Wave::Sine;
    double decay = 0.0;     // exponential fall per second
    double attack = 0.004;  // seconds to full level
    double release = 0.03;  // seconds to silence before the note's end
    double glide = 0.0;     // pitch change over the note, as a fraction
    double vibrato = 0.0;   // depth of a 6 Hz wobble, as a fraction
};

// Each note fades in and out within its own length, so none clicks. A note
// of steady pitch turns a phasor instead of calling sin for every sample,
// which keeps start-up quick.
void add(Samples& out, const Note& n) {
    const std::size_t begin = at(n.start);
    const std::size_t count = at(n.length);
    const bool steady = n.glide == 0.0 && n.vibrato == 0.0 && n.shape != Wave::Triangle;
    const std::complex<double> turn = std::polar(1.0, kTau * n.freq / kRate);
    std::complex<double> phasor = turn;
    const double fall = std::exp(-n.decay / kRate);
    double level = 1.0;
    double cycles = 0.0;
    for (std::size_t i = 0; i < count && begin + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double v;
        if (steady) {
            if (n.shape == Wave::Sine) {
                v = phasor.imag();
            } else {
                const std::complex<double> p2 = phasor * phasor;
                const std::complex<double> p3 = p2 * phasor;
                v = square_from(phasor.imag(), p3.imag(), (p3 * p2).imag());
            }
            phasor *= turn;
            if ((i & 1023) == 0) phasor /= std::abs(phasor);
        } else {
            double f = n.freq * (1.0 + n.glide * t / n.length);
            if (n.vibrato != 0.0) f *= 1.0 + n.vibrato * std::sin(kTau * 6.0 * t);
            cycles += f / kRate;
            v = wave(n.shape, cycles);
        }
        const double env = std::min(1.0, t / n.attack) * level * std::clamp((n.length - t) / n.release, 0.0, 1.0);
        level *= fall;
        out[begin + i] += static_cast<float>(n.amp * env * v);
    }
}

struct Burst {
    double start;
    double length;
    double amp;
    double decay;
    double lowpass = 1.0;  // one-pole coefficient, 1 = none
    bool bright = false;   // keep only what the low-pass takes out
};

void add_noise(Samples& out, const Burst& b, Noise& noise) {
    const std::size_t begin = at(b.start);
    const std::size_t count = at(b.length);
    double low = 0.0;
    const double fall = std::exp(-b.decay / kRate);
    double level = 1.0;
    for (std::size_t i = 0; i < count && begin + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double x = noise.next();
        low += b.lowpass * (x - low);
        const double v = b.bright ? x - low : low;
        const double env = std::min(1.0, t / 0.001) * level * std::clamp((b.length - t) / 0.005, 0.0, 1.0);
        level *= fall;
        out[begin + i] += static_cast<float>(b.amp * env * v);
    }
}

void lowpass(Samples& s, double coefficient) {
    double y = 0.0;
    for (float& x : s) {
        y += coefficient * (x - y);
        x = static_cast<float>(y);
    }
}

void normalize(Samples& s, float peak) {
    float top = 0.0f;
    for (float x : s) top = std::max(top, std::fabs(x));
    if (top <= 0.0f) return;
    const float k = peak / top;
    for (float& x : s) x *= k;
}

// A short fade at both ends: a one-shot starts and stops at silence.
void fade_ends(Samples& s, double seconds = 0.004) {
    const std::size_t n = std::min(at(seconds), s.size() / 2);
    for (std::size_t i = 0; i < n; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(n);
        s[i] *= w;
        s[s.size() - 1 - i] *= w;
    }
}

// A sound with no silent edges loops cleanly once its overhang is blended
// over its start: the last sample then runs on into the first.
Samples fold_loop(const Samples& longer, std::size_t length) {
    Samples out(longer.begin(), longer.begin() + static_cast<std::ptrdiff_t>(length));
    const std::size_t fade = longer.size() - length;
    for (std::size_t i = 0; i < fade; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(fade);
        out[i] = longer[i] * w + longer[length + i] * (1.0f - w);
    }
    return out;
}

// ---------------------------------------------------------------- loops

// Eight seconds at 120 beats a minute: C, G, A minor, F, with a chirpy
// square lead over a bouncing bass, chord taps, kick and hi-hat. Every note
// ends inside the bar, so the loop joins at silence.
Samples music() {
    Samples s(at(8.0));
    constexpr double kEighth = 0.25;
    constexpr int kLead[32] = {76, 79, 84, 79, 76, 79, 81, 79, 74, 79, 83, 79, 74, 71, 74, 79,
                               72, 76, 81, 76, 84, 83, 81, 76, 77, 81, 84, 81, 79, 77, 76, 74};
    constexpr int kRoots[4] = {48, 43, 45, 41};
    constexpr int kChords[4][3] = {{60, 64, 67}, {59, 62, 67}, {60, 64, 69}, {60, 65, 69}};
    constexpr int kBassSteps[4] = {0, 7, 12, 7};
    Noise noise(7);
    for (int i = 0; i < 32; ++i) {
        add(s, {i * kEighth, kEighth * 0.9, midi(kLead[i]), 0.28, Wave::Square, 3.0});
        if (i % 2 == 1) add_noise(s, {i * kEighth, 0.04, 0.10, 60.0, 0.5, true}, noise);
    }
    for (int beat = 0; beat < 16; ++beat) {
        const int bar = beat / 4;
        const double t = beat * 2 * kEighth;
        add(s, {t, 0.45, midi(kRoots[bar] + kBassSteps[beat % 4]), 0.35, Wave::Triangle, 2.0, 0.004, 0.05});
        if (beat % 2 == 1) {
            for (int note : kChords[bar]) add(s, {t, 0.2, midi(note), 0.08, Wave::Sine, 8.0});
        } else {
            add(s, {t, 0.15, 120.0, 0.5, Wave::Sine, 20.0, 0.002, 0.03, -0.6});
        }
    }
    normalize(s, 0.9f);
    return s;
}

// Four seconds of lapping water: low, slowly swelling noise with bubbles.
Samples water() {
    const std::size_t length = at(4.0);
    Samples raw(length + at(0.5));
    Noise noise(1234);
    double low = 0.0;
    double lower = 0.0;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        low += 0.08 * (noise.next() - low);
        lower += 0.3 * (low - lower);
        raw[i] = static_cast<float>(lower * (0.7 + 0.3 * std::sin(kTau * t / 2.0)));
    }
    normalize(raw, 0.5f);
    for (int b = 0; b < 14; ++b) {
        const double start = noise.between(0.05, 3.8);
        add(raw, {start, noise.between(0.05, 0.09), noise.between(500, 1100), 0.12, Wave::Sine, 30.0, 0.003, 0.01,
                  0.8});
    }
    Samples s = fold_loop(raw, length);
    normalize(s, 0.8f);
    return s;
}

// A cheerful two-note whistle, "hoo-hoo", then a breath before the next.
Samples hooting() {
    Samples s(at(3.0));
    for (const auto& [start, length, note] : {std::tuple{0.15, 0.35, 74}, std::tuple{0.65, 0.6, 72}}) {
        add(s, {start, length, midi(note), 0.6, Wave::Sine, 0.5, 0.04, 0.12, -0.03, 0.008});
        add(s, {start, length, 2 * midi(note), 0.12, Wave::Sine, 1.0, 0.04, 0.12, -0.03, 0.008});
    }
    normalize(s, 0.8f);
    return s;
}

// Two seconds of soft rising blips while a level loads.
Samples loading() {
    Samples s(at(2.0));
    constexpr int kNotes[8] = {72, 76, 79, 84, 79, 76, 74, 79};
    for (int i = 0; i < 8; ++i) add(s, {i * 0.25, 0.22, midi(kNotes[i]), 0.4, Wave::Sine, 10.0, 0.004, 0.04});
    normalize(s, 0.7f);
    return s;
}

// ---------------------------------------------------------------- short sounds

Samples click() {
    Samples s(at(0.06));
    Noise noise(3);
    add(s, {0.0, 0.06, 1800.0, 0.6, Wave::Sine, 90.0, 0.001, 0.01});
    add_noise(s, {0.0, 0.015, 0.3, 200.0}, noise);
    normalize(s, 0.8f);
    return s;
}

Samples horn() {
    Samples s(at(0.6));
    add(s, {0.0, 0.58, 370.0, 0.5, Wave::Square, 0.3, 0.01, 0.06});
    add(s, {0.0, 0.58, 466.0, 0.5, Wave::Square, 0.3, 0.01, 0.06});
    lowpass(s, 0.35);
    normalize(s, 0.8f);
    return s;
}

// "Wah wah wah waaah", falling.
Samples failed() {
    Samples s(at(1.6));
    add(s, {0.0, 0.25, midi(67), 0.4, Wave::Square, 1.0, 0.01, 0.05});
    add(s, {0.3, 0.25, midi(66), 0.4, Wave::Square, 1.0, 0.01, 0.05});
    add(s, {0.6, 0.25, midi(65), 0.4, Wave::Square, 1.0, 0.01, 0.05});
    add(s, {0.9, 0.7, midi(64), 0.4, Wave::Square, 1.5, 0.01, 0.15, -0.02, 0.02});
    lowpass(s, 0.5);
    normalize(s, 0.8f);
    return s;
}

// A rising arpeggio into a bright major chord.
Samples complete() {
    Samples s(at(1.2));
    constexpr int kRise[3] = {72, 76, 79};
    for (int i = 0; i < 3; ++i) add(s, {i * 0.12, 0.14, midi(kRise[i]), 0.35, Wave::Square, 2.0});
    for (int note : {84, 76, 79}) add(s, {0.36, 0.8, midi(note), 0.3, Wave::Square, 3.0, 0.005, 0.2});
    normalize(s, 0.8f);
    return s;
}

Samples wooden_knock() {
    Samples s(at(0.25));
    Noise noise(11);
    add(s, {0.0, 0.25, 620.0, 0.7, Wave::Sine, 35.0, 0.001, 0.02});
    add(s, {0.0, 0.2, 1130.0, 0.3, Wave::Sine, 50.0, 0.001, 0.02});
    add_noise(s, {0.0, 0.01, 0.4, 100.0, 0.3}, noise);
    normalize(s, 0.8f);
    return s;
}

Samples glass_ping() {
    Samples s(at(0.6));
    Noise noise(13);
    add(s, {0.0, 0.6, 2093.0, 0.5, Wave::Sine, 9.0, 0.001, 0.05});
    add(s, {0.0, 0.6, 3140.0, 0.25, Wave::Sine, 12.0, 0.001, 0.05});
    add(s, {0.0, 0.6, 4710.0, 0.12, Wave::Sine, 16.0, 0.001, 0.05});
    add_noise(s, {0.0, 0.005, 0.2, 300.0, 1.0, true}, noise);
    normalize(s, 0.7f);
    return s;
}

Samples barrel_thud() {
    Samples s(at(0.45));
    Noise noise(17);
    add(s, {0.0, 0.45, 85.0, 0.8, Wave::Sine, 10.0, 0.002, 0.05, -0.2});
    add(s, {0.0, 0.4, 170.0, 0.3, Wave::Sine, 14.0, 0.002, 0.05});
    add_noise(s, {0.0, 0.03, 0.3, 80.0, 0.2}, noise);
    normalize(s, 0.85f);
    return s;
}

// A clang, with two smaller rattles after it.
Samples fence_clang() {
    Samples s(at(0.7));
    Noise noise(19);
    constexpr double kPartials[5][3] = {
        {523, 0.4, 6}, {1187, 0.3, 8}, {1789, 0.25, 9}, {2633, 0.2, 11}, {3301, 0.1, 12}};
    for (const auto& [start, level] : {std::pair{0.0, 1.0}, std::pair{0.08, 0.4}, std::pair{0.16, 0.2}}) {
        for (const auto& p : kPartials) add(s, {start, 0.7 - start, p[0], p[1] * level, Wave::Sine, p[2], 0.001, 0.05});
        add_noise(s, {start, 0.02, 0.2 * level, 150.0, 0.6, true}, noise);
    }
    normalize(s, 0.75f);
    return s;
}

Samples mailbox_thunk() {
    Samples s(at(0.4));
    Noise noise(23);
    add(s, {0.0, 0.4, 330.0, 0.5, Wave::Sine, 14.0, 0.001, 0.04});
    add(s, {0.0, 0.4, 790.0, 0.3, Wave::Sine, 16.0, 0.001, 0.04});
    add(s, {0.0, 0.4, 1250.0, 0.2, Wave::Sine, 20.0, 0.001, 0.04});
    add_noise(s, {0.0, 0.04, 0.4, 60.0, 0.25}, noise);
    normalize(s, 0.8f);
    return s;
}

// A heavy bump, then bits of brick crumbling.
Samples brick_crash() {
    Samples s(at(0.5));
    Noise noise(29);
    add(s, {0.0, 0.5, 65.0, 0.8, Wave::Sine, 9.0, 0.002, 0.05, -0.3});
    add_noise(s, {0.0, 0.25, 0.6, 10.0, 0.1}, noise);
    for (int i = 0; i < 6; ++i) add_noise(s, {noise.between(0.05, 0.4), 0.02, 0.25, 120.0, 0.4}, noise);
    normalize(s, 0.85f);
    return s;
}

// ---------------------------------------------------------------- names

struct Recipe {
    std::string_view name;
    Samples (*make)();
    bool loops;
};

const Recipe kRecipes[] = {
    {"bgMusic", music, true},
    {"bgWater", water, true},
    {"bghooting", hooting, true},
    {"buttonClick", click, false},
    {"horn", horn, false},
    {"Failed", failed, false},
    {"Complete", complete, false},
    {"woodenclip", wooden_knock, false},
    {"StreetLightsClip", glass_ping, false},
    {"BarrelClip", barrel_thud, false},
    {"MetalFenceClip", fence_clang, false},
    {"MailBoxClip", mailbox_thunk, false},
    {"BrickWallCollisionClip", brick_crash, false},
    {"Loading_Sound", loading, true},
};

const Recipe* recipe(std::string_view name) {
    for (const Recipe& r : kRecipes) {
        if (r.name == name) return &r;
    }
    return nullptr;
}

}  // namespace

const std::vector<std::string_view>& SoundSynth::clip_names() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (const Recipe& r : kRecipes) out.push_back(r.name);
        return out;
    }();
    return names;
}

bool SoundSynth::loops(std::string_view name) {
    const Recipe* r = recipe(name);
    return r != nullptr && r->loops;
}

platform::AudioClipPtr SoundSynth::make(std::string_view name) {
    const Recipe* r = recipe(name);
    if (r == nullptr) return nullptr;
    auto clip = std::make_shared<platform::AudioClip>();
    clip->name = std::string(name);
    clip->sample_rate = kSampleRate;
    clip->samples = r->make();
    if (!r->loops) fade_ends(clip->samples);
    return clip;
}

void synthesize_game_clips(platform::ClipBank& bank) {
    for (std::string_view name : SoundSynth::clip_names()) bank.add(SoundSynth::make(name));
}
