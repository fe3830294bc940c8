// Every clip but the tune: the ambient loops, the ride sounds, and the short
// sounds of buttons, impacts and results. Levels are set afterwards, in the
// clip table, so a recipe only shapes its sound.
#include <cstdint>
#include <initializer_list>
#include <tuple>
#include <utility>

#include "audio/SoundSynthKit.h"
#include "audio/SoundSynthRecipes.h"

namespace synth {

namespace {

const Timbre kSine{{{1.0, 1.0}}};
// A few odd harmonics: a soft square, band-limited at these pitches.
const Timbre kSquare{{{1.0, 0.8}, {3.0, 0.27}, {5.0, 0.16}}};
const Timbre kTriangle{{{1.0, 1.0}, {3.0, -0.11}, {5.0, 0.04}}};

// A timbre with another envelope.
Timbre shaped(const Timbre& base, double decay, double attack = 0.004, double release = 0.03, double glide = 0.0,
              double vibrato = 0.0) {
    Timbre t = base;
    t.decay = decay;
    t.attack = attack;
    t.release = release;
    t.glide = glide;
    t.vibrato = vibrato;
    t.vibrato_delay = 0.0;
    return t;
}

struct Ring {
    double freq;
    double level;
    double decay;
};

// Something struck: its body rings at a few frequencies, over the tick of
// the blow.
Samples struck(double length, std::uint32_t seed, std::initializer_list<Ring> rings, const Burst& tick) {
    Samples s(at(length));
    Noise noise(seed);
    for (const Ring& r : rings) ring(s, 0.0, r.freq, r.level, r.decay);
    burst(s, tick, noise);
    return s;
}

}  // namespace

// ---------------------------------------------------------------- loops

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
        raw[i] = static_cast<float>(4.0 * lower * (0.7 + 0.3 * std::sin(kTau * t / 2.0)));
    }
    const Timbre bubble = shaped(kSine, 30.0, 0.003, 0.01, 0.8);
    for (int b = 0; b < 14; ++b) {
        const double start = noise.between(0.05, 3.8);
        tone(raw, bubble, start, noise.between(0.05, 0.09), noise.between(500, 1100), 0.12);
    }
    return fold_loop(std::move(raw), length);
}

// A cheerful two-note whistle, "hoo-hoo", then a breath before the next.
Samples hooting() {
    Samples s(at(3.0));
    const Timbre whistle{{{1.0, 1.0}, {2.0, 0.2}}, 0.04, 0.5, 0.12, 0.008, 0.0, -0.03};
    for (const auto& [start, length, note] : {std::tuple{0.15, 0.35, 74}, std::tuple{0.65, 0.6, 72}}) {
        tone(s, whistle, start, length, midi(note), 0.6);
    }
    return s;
}

// The park around the child: a soft breeze and birds calling now and then.
// Twelve seconds, so that the birds do not fall into an easy pattern.
Samples park_air() {
    const std::size_t length = at(12.0);
    Samples breeze(length + at(1.0));
    Noise noise(4711);
    double low = 0.0;
    double lower = 0.0;
    double lowest = 0.0;
    double swell = 0.0;
    for (std::size_t i = 0; i < breeze.size(); ++i) {
        if (i % 64 == 0) {  // the swell moves over seconds: set it now and then
            const double t = static_cast<double>(i) / kRate;
            swell = 0.6 + 0.25 * std::sin(kTau * t / 6.0) + 0.15 * std::sin(kTau * t / 2.4 + 1.0);
        }
        // Leaves rustling: the noise between about 150 and 600 Hz, with
        // nothing of the rumble below that a small speaker cannot play.
        low += 0.16 * (noise.next() - low);
        lower += 0.16 * (low - lower);
        lowest += 0.045 * (lower - lowest);
        breeze[i] = static_cast<float>(3.0 * (lower - lowest) * swell);
    }
    Samples s = fold_loop(std::move(breeze), length);
    Samples birds(length + at(1.0));
    // Calls of two to four chirps, each a quick rising whistle.
    for (double t = 0.4; t < 11.2; t += noise.between(1.1, 2.4)) {
        const double pitch = noise.between(2300.0, 3300.0);
        const int chirps = 2 + static_cast<int>(noise.between(0.0, 2.99));
        const double rise = noise.between(0.15, 0.35);
        const Timbre chirp{{{1.0, 1.0}, {2.0, 0.08}}, 0.008, 8.0, 0.02, 0.0, 0.0, rise};
        for (int c = 0; c < chirps; ++c) {
            tone(birds, chirp, t + c * 0.11, 0.07, pitch * (1.0 - 0.04 * c), noise.between(0.25, 0.4));
        }
    }
    const Samples wrapped = wrap_loop(std::move(birds), length);
    for (std::size_t i = 0; i < length; ++i) s[i] += wrapped[i];
    return s;
}

// A little car's engine at idle: 45 puffs a second, each a short thump
// through the body's resonances, over a low hum of the same rate. The
// car plays it faster (higher) the faster it goes.
Samples car_engine() {
    const std::size_t length = at(1.0);
    Samples s(length + at(0.2));
    Noise noise(99);
    constexpr int kPuffs = 45;
    for (int i = 0; i < kPuffs; ++i) {
        const double t = static_cast<double>(i) / kPuffs;
        const double push = (i % 3 == 0 ? 1.0 : 0.8) * noise.between(0.85, 1.15);
        ring(s, t, 180.0, 0.5 * push, 60.0);
        ring(s, t, 520.0, 0.3 * push, 150.0);
        ring(s, t, 1150.0, 0.08 * push, 260.0);
        burst(s, {t, 0.006, 0.05 * push, 400.0, 0.4}, noise);
    }
    Samples looped = wrap_loop(std::move(s), length);
    // Whole numbers of cycles in the second, so the hum loops too.
    const Timbre hum{{{1.0, 1.0}, {2.0, 0.6}, {3.0, 0.25}}, 0.0005, 0.0, 0.0005};
    Samples under(length);
    tone(under, hum, 0.0, 1.0, kPuffs, 0.16);
    for (std::size_t i = 0; i < length; ++i) looped[i] += under[i];
    return looped;
}

// A wooden horse's gallop: four strides in two seconds, each three hooves,
// "clip-clip-clop", the last the heaviest.
Samples horse_gallop() {
    const std::size_t length = at(2.0);
    Samples s(length + at(0.3));
    Noise noise(1887);
    for (int stride = 0; stride < 4; ++stride) {
        for (const auto& [offset, weight, body] :
             {std::tuple{0.0, 0.75, 960.0}, std::tuple{0.085, 0.6, 880.0}, std::tuple{0.19, 1.0, 760.0}}) {
            const double t = stride * 0.5 + offset + noise.between(-0.006, 0.006);
            const double w = weight * noise.between(0.9, 1.1);
            ring(s, t, body, 0.45 * w, 70.0);
            ring(s, t, body * 1.68, 0.18 * w, 100.0);
            ring(s, t, 240.0, 0.4 * w, 45.0);
            burst(s, {t, 0.008, 0.12 * w, 300.0, 0.5, true}, noise);
        }
    }
    return wrap_loop(std::move(s), length);
}

// ---------------------------------------------------------------- short sounds

Samples click() {
    Samples s(at(0.06));
    Noise noise(3);
    tone(s, shaped(kSine, 90.0, 0.001, 0.01), 0.0, 0.06, 1800.0, 0.6);
    burst(s, {0.0, 0.015, 0.3, 200.0}, noise);
    return s;
}

Samples horn() {
    Samples s(at(0.6));
    const Timbre honk = shaped(kSquare, 0.3, 0.01, 0.06);
    tone(s, honk, 0.0, 0.58, 370.0, 0.5);
    tone(s, honk, 0.0, 0.58, 466.0, 0.5);
    lowpass(s, 0.35);
    return s;
}

// "Wah wah wah waaah", falling.
Samples failed() {
    Samples s(at(1.6));
    const Timbre wah = shaped(kSquare, 1.0, 0.01, 0.05);
    tone(s, wah, 0.0, 0.25, midi(67), 0.4);
    tone(s, wah, 0.3, 0.25, midi(66), 0.4);
    tone(s, wah, 0.6, 0.25, midi(65), 0.4);
    tone(s, shaped(kSquare, 1.5, 0.01, 0.15, -0.02, 0.02), 0.9, 0.7, midi(64), 0.4);
    lowpass(s, 0.5);
    return s;
}

// A rising arpeggio into a bright major chord.
Samples complete() {
    Samples s(at(1.2));
    constexpr int kRise[3] = {72, 76, 79};
    for (int i = 0; i < 3; ++i) tone(s, shaped(kSquare, 2.0), i * 0.12, 0.14, midi(kRise[i]), 0.35);
    for (int note : {84, 76, 79}) tone(s, shaped(kSquare, 3.0, 0.005, 0.2), 0.36, 0.8, midi(note), 0.3);
    lowpass(s, 0.6);
    return s;
}

Samples wooden_knock() {
    return struck(0.25, 11, {{620.0, 0.7, 35.0}, {1130.0, 0.3, 50.0}}, {0.0, 0.01, 0.4, 100.0, 0.3});
}

Samples glass_ping() {
    return struck(0.6, 13, {{2093.0, 0.5, 9.0}, {3140.0, 0.25, 12.0}, {4710.0, 0.12, 16.0}},
                  {0.0, 0.005, 0.2, 300.0, 1.0, true});
}

Samples barrel_thud() {
    Samples s(at(0.45));
    Noise noise(17);
    tone(s, shaped(kSine, 10.0, 0.002, 0.05, -0.2), 0.0, 0.45, 85.0, 0.8);
    ring(s, 0.0, 170.0, 0.3, 14.0);
    burst(s, {0.0, 0.03, 0.3, 80.0, 0.2}, noise);
    return s;
}

// A clang, with two smaller rattles after it.
Samples fence_clang() {
    Samples s(at(0.7));
    Noise noise(19);
    constexpr double kPartials[5][3] = {
        {523, 0.4, 6}, {1187, 0.3, 8}, {1789, 0.25, 9}, {2633, 0.2, 11}, {3301, 0.1, 12}};
    for (const auto& [start, level] : {std::pair{0.0, 1.0}, std::pair{0.08, 0.4}, std::pair{0.16, 0.2}}) {
        for (const auto& p : kPartials) ring(s, start, p[0], p[1] * level, p[2]);
        burst(s, {start, 0.02, 0.2 * level, 150.0, 0.6, true}, noise);
    }
    return s;
}

Samples mailbox_thunk() {
    return struck(0.4, 23, {{330.0, 0.5, 14.0}, {790.0, 0.3, 16.0}, {1250.0, 0.2, 20.0}}, {0.0, 0.04, 0.4, 60.0, 0.25});
}

// A heavy bump, then bits of brick crumbling.
Samples brick_crash() {
    Samples s(at(0.5));
    Noise noise(29);
    tone(s, shaped(kSine, 9.0, 0.002, 0.05, -0.3), 0.0, 0.5, 65.0, 0.8);
    burst(s, {0.0, 0.25, 0.6, 10.0, 0.1}, noise);
    for (int i = 0; i < 6; ++i) burst(s, {noise.between(0.05, 0.4), 0.02, 0.25, 120.0, 0.4}, noise);
    return s;
}

// The swing's rope rubbing on its bar at the end of each swing: a wooden
// stick-slip, quick little catches that speed up and slow down again.
Samples swing_creak() {
    constexpr double kLength = 0.55;
    Samples s(at(kLength + 0.1));
    Noise noise(77);
    double t = 0.0;
    while (t < kLength) {
        const double x = t / kLength;  // 0..1 through the creak
        const double swell = std::sin(std::numbers::pi * x);
        const double rate = 60.0 + 70.0 * swell;  // catches a second
        ring(s, t, 700.0 + 120.0 * swell, 0.5 * swell, 220.0);
        ring(s, t, 1320.0 + 200.0 * swell, 0.22 * swell, 320.0);
        t += noise.between(0.85, 1.15) / rate;
    }
    s.resize(at(kLength + 0.05));
    return s;
}

// The splash screen's hello: up the chord on the marimba into a ringing
// chord of bells, with a little sparkle on top.
Samples splash_jingle() {
    Samples s(at(1.9));
    constexpr int kRise[4] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) tone(s, kMarimba, 0.02 + i * 0.11, 0.5, midi(kRise[i]), 0.5);
    for (int note : {84, 88, 91}) tone(s, kBells, 0.46, 1.4, midi(note), 0.22);
    tone(s, shaped(kMarimba, 2.0, 0.002, 0.3), 0.46, 1.4, midi(60), 0.45);
    constexpr int kSparkle[5] = {91, 93, 95, 96, 98};
    for (int i = 0; i < 5; ++i) tone(s, kBells, 0.52 + i * 0.035, 0.6, midi(kSparkle[i]), 0.08);
    return s;
}

// The end of a level run out of time, heard over the silenced park: a soft,
// low voice stepping gently down onto a warm chord that swells in and dies
// away, with no strike, buzz or bump, so that it says "that was fine"
// rather than "you lost".
Samples time_up_soft() {
    Samples s(at(2.6));
    const Timbre hum{{{1.0, 1.0}, {2.0, 0.22}, {3.0, 0.06}}, 0.03, 1.3, 0.25};
    constexpr int kWalk[4] = {67, 64, 62, 60};
    for (int i = 0; i < 4; ++i) tone(s, hum, 0.02 + i * 0.22, 0.75, midi(kWalk[i]), 0.4);
    for (int note : {60, 64, 67}) tone(s, shaped(kSine, 1.1, 0.12, 0.5), 0.88, 1.7, midi(note), 0.22);
    tone(s, shaped(kSine, 1.5, 0.05, 0.4), 0.88, 1.5, midi(84), 0.025);
    lowpass(s, 0.35);
    fade_ends(s, 0.02);
    return s;
}

}  // namespace synth
