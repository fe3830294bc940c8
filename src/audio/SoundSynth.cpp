#include "audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "audio/SoundSynthKit.h"
#include "audio/SoundSynthRecipes.h"
#include "platform/audio/ClipBank.h"

namespace {

struct Recipe {
    std::string_view name;
    synth::Samples (*make)();
    bool loops;
    // RMS over the clip, dBFS. The music plays at a fifth of full volume
    // (-14 dB), everything else at full: so the tune is made 14 dB hotter
    // than the loops that sit under it. Short sounds stand a little above.
    double level_db;
    // How long the recipe makes it: known before it is made, so that a
    // source plays it on time while it is still being made.
    double seconds;
    // For a long clip, made straight into 16 bits instead of `make`.
    synth::LongClip (*make_long)() = nullptr;
};

// In the order the game makes them in the background: the splash's jingle
// first (the first scene plays it), then what the menus and the park start
// with. A new clip is one line here and its recipe.
const Recipe kRecipes[] = {
    {"Splash_Jingle", synth::splash_jingle, false, -23.0, 1.9},
    {"Loading_Sound", synth::park_air, true, -31.0, 12.0},
    {"bgMusic", nullptr, true, -12.0, 84.0, synth::park_music},
    {"buttonClick", synth::click, false, -19.0, 0.06},
    {"bgWater", synth::water, true, -30.0, 4.0},
    {"bghooting", synth::hooting, true, -29.0, 3.0},
    {"horn", synth::horn, false, -22.0, 0.6},
    {"Failed", synth::failed, false, -22.0, 1.6},
    {"Complete", synth::complete, false, -22.0, 1.2},
    {"woodenclip", synth::wooden_knock, false, -22.0, 0.25},
    {"StreetLightsClip", synth::glass_ping, false, -24.0, 0.6},
    {"BarrelClip", synth::barrel_thud, false, -22.0, 0.45},
    {"MetalFenceClip", synth::fence_clang, false, -24.0, 0.7},
    {"MailBoxClip", synth::mailbox_thunk, false, -22.0, 0.4},
    {"BrickWallCollisionClip", synth::brick_crash, false, -22.0, 0.5},
    {"Car_Engine", synth::car_engine, true, -29.5, 1.0},
    {"Horse_Gallop", synth::horse_gallop, true, -30.0, 2.0},
    {"Swing_Creak", synth::swing_creak, false, -26.0, 0.6},
    {"Time_Up_Soft", synth::time_up_soft, false, -28.5, 2.6},
    // The quiet screens' tune, played on their music voice like the park's:
    // 24 bars of four beats at 84 a minute.
    {"Corner_Tune", nullptr, true, -12.0, 24 * 4 * 60.0 / 84.0, synth::corner_tune},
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

double SoundSynth::level_db(std::string_view name) {
    const Recipe* r = recipe(name);
    return r != nullptr ? r->level_db : std::numeric_limits<double>::quiet_NaN();
}

std::size_t SoundSynth::length(std::string_view name) {
    const Recipe* r = recipe(name);
    return r != nullptr ? synth::at(r->seconds) : 0;
}

std::optional<std::vector<std::int16_t>> SoundSynth::make_samples(std::string_view name,
                                                                  const std::atomic<bool>* stop) {
    const Recipe* r = recipe(name);
    if (r == nullptr) return std::nullopt;
    try {
        const synth::WantedWhile wanted(stop);
        if (r->make_long != nullptr) return r->make_long().level(r->level_db);
        synth::Samples samples = r->make();
        if (!r->loops) synth::fade_ends(samples);
        synth::set_level(samples, r->level_db);
        // Kept at 16 bits, as the card is handed them: the floats were for the making.
        return platform::to_pcm16(samples);
    } catch (const synth::Abandoned&) {
        return std::nullopt;
    }
}

platform::AudioClipPtr SoundSynth::make(std::string_view name, const std::atomic<bool>* stop) {
    std::optional<std::vector<std::int16_t>> samples = make_samples(name, stop);
    if (!samples) return nullptr;
    return std::make_shared<platform::AudioClip>(std::string(name), std::move(*samples), kSampleRate);
}

void synthesize_game_clips(platform::ClipBank& bank) {
    for (std::string_view name : SoundSynth::clip_names()) bank.add(SoundSynth::make(name));
}

void start_game_clips(platform::ClipBank& bank) {
    std::vector<platform::ClipOrder> orders;
    for (std::string_view name : SoundSynth::clip_names()) {
        const Recipe* r = recipe(name);
        orders.push_back({std::string(name), SoundSynth::length(name), SoundSynth::kSampleRate,
                          [name](const std::atomic<bool>& stop) {
                              return SoundSynth::make_samples(name, &stop).value_or(std::vector<std::int16_t>{});
                          },
                          // A tune takes megabytes: made when a screen plays it.
                          r->make_long != nullptr});
    }
    // One thread: nothing waits for a clip, and one at a time keeps the room
    // the making takes small.
    bank.make_in_background(std::move(orders), 1);
}
