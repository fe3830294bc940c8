#include "audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <thread>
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
};

// In the order the game makes them in the background: the splash's jingle
// first (the first scene plays it), then what the menus and the park start
// with. A new clip is one line here and its recipe.
const Recipe kRecipes[] = {
    {"Splash_Jingle", synth::splash_jingle, false, -23.0},
    {"bgMusic", synth::park_music, true, -12.0},
    {"Loading_Sound", synth::park_air, true, -31.0},
    {"buttonClick", synth::click, false, -19.0},
    {"bgWater", synth::water, true, -30.0},
    {"bghooting", synth::hooting, true, -29.0},
    {"horn", synth::horn, false, -22.0},
    {"Failed", synth::failed, false, -22.0},
    {"Complete", synth::complete, false, -22.0},
    {"woodenclip", synth::wooden_knock, false, -22.0},
    {"StreetLightsClip", synth::glass_ping, false, -24.0},
    {"BarrelClip", synth::barrel_thud, false, -22.0},
    {"MetalFenceClip", synth::fence_clang, false, -24.0},
    {"MailBoxClip", synth::mailbox_thunk, false, -22.0},
    {"BrickWallCollisionClip", synth::brick_crash, false, -22.0},
    {"Car_Engine", synth::car_engine, true, -29.5},
    {"Horse_Gallop", synth::horse_gallop, true, -30.0},
    {"Swing_Creak", synth::swing_creak, false, -26.0},
    {"Time_Up_Soft", synth::time_up_soft, false, -28.5},
    // The quiet screens' tune, played on their music voice like the park's.
    {"Corner_Tune", synth::corner_tune, true, -12.0},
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

platform::AudioClipPtr SoundSynth::make(std::string_view name, const std::atomic<bool>* stop) {
    const Recipe* r = recipe(name);
    if (r == nullptr) return nullptr;
    auto clip = std::make_shared<platform::AudioClip>();
    clip->name = std::string(name);
    clip->sample_rate = kSampleRate;
    try {
        const synth::WantedWhile wanted(stop);
        clip->samples = r->make();
    } catch (const synth::Abandoned&) {
        return nullptr;
    }
    if (!r->loops) synth::fade_ends(clip->samples);
    synth::set_level(clip->samples, r->level_db);
    return clip;
}

void synthesize_game_clips(platform::ClipBank& bank) {
    for (std::string_view name : SoundSynth::clip_names()) bank.add(SoundSynth::make(name));
}

void start_game_clips(platform::ClipBank& bank) {
    std::vector<std::pair<std::string, platform::ClipJob>> jobs;
    for (std::string_view name : SoundSynth::clip_names()) {
        jobs.emplace_back(std::string(name),
                          [name](const std::atomic<bool>& stop) { return SoundSynth::make(name, &stop); });
    }
    // The tune is most of the work and one job; a second thread makes the
    // rest meanwhile where the machine has cores to spare.
    const unsigned cores = std::thread::hardware_concurrency();
    bank.make_in_background(std::move(jobs), cores >= 4 ? 2 : 1);
}
