// The game's screens as a player hears them, recorded through OpenAL Soft's
// wave-file writer: the menus and the park equally loud, no screen silent
// for long, and the car's engine higher the faster it goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iomanip>
#include <string>
#include <vector>

#include "FrontWorld.h"
#include "audio/AudioIM.h"
#include "SoundMeasure.h"
#include "WaveOutput.h"
#include "audio/SoundSynth.h"
#include "gameplay/EngineSound.h"
#include "gameplay/Game_Play_IM.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"

namespace {

[[maybe_unused]] ::testing::Environment* const kWaveOutput = ::testing::AddGlobalTestEnvironment(new WaveOutput);

constexpr int kRate = 22050;
// What the card takes to start, and what it has queued when the game changes
// something: left out of every measure.
constexpr std::size_t kSettle = kRate / 4;

struct Heard {
    std::string scene;
    double rms_db;
};

// `seconds` of a screen from the moment it opens, as a player who just
// listens hears it.
Heard listen_to(const std::string& scene, double seconds) {
    FrontWorld world;
    synthesize_game_clips(world.engine().clips());
    world.set_store("Selected_Gun", 1);
    if (!WaveOutput::open_on(world.engine())) return {scene, 0.0};
    world.load(scene);
    WaveOutput::play_for(world.engine(), seconds);
    const WaveFile wav = WaveOutput::close_and_read(world.engine());
    return {scene, measure::rms_db(wav.samples, kSettle, wav.samples.size())};
}

// The menus play the tune alone; the park plays it with its own quiet loops
// under it. A child going from one to the other hears no jump.
TEST(SoundLevels, TheMenusAndTheParkAreWithinThreeDecibels) {
    std::vector<Heard> heard;
    for (const char* scene : {"Main_Menu_Scene", "Player_Selection_IM", "Level_Selection_Scene", "Game_Play_IM"}) {
        heard.push_back(listen_to(scene, 5.0));
        std::cout << "[ heard    ] " << heard.back().scene << ": " << heard.back().rms_db << " dBFS RMS\n";
    }
    const auto [quietest, loudest] = std::minmax_element(
        heard.begin(), heard.end(), [](const Heard& a, const Heard& b) { return a.rms_db < b.rms_db; });
    EXPECT_LE(loudest->rms_db - quietest->rms_db, 3.0) << loudest->scene << " against " << quietest->scene;
    for (const Heard& h : heard) {
        EXPECT_GT(h.rms_db, -35.0) << h.scene << " is hardly heard";
        EXPECT_LT(h.rms_db, -15.0) << h.scene << " is loud for a children's game";
    }
}

// The longest run of silence, in seconds, in samples [from, to): 50 ms
// stretches quieter than -60 dBFS, that is far below the quietest tune or
// loop of the game (-31 dBFS) and above nothing but the card's own hush.
double longest_silence(const std::vector<float>& s, std::size_t from, std::size_t to) {
    constexpr std::size_t kPiece = kRate / 20;
    std::size_t run = 0;
    std::size_t longest = 0;
    for (std::size_t at = from; at + kPiece <= std::min(to, s.size()); at += kPiece) {
        run = measure::rms_db(s, at, at + kPiece) < -60.0 ? run + kPiece : 0;
        longest = std::max(longest, run);
    }
    return static_cast<double>(longest) / kRate;
}

// A road through every screen as a child takes it, heard through one sound
// card from the first screen to the last: the splash, the menu and its
// panels, the friend and the wait for the park, the park and its pause, the
// level road's selection, loading, level and its failed dialogue, the fun
// corner, the shop, the prize wheel and the level map. No screen falls
// silent for 2 s. (The one silence the game means, the park muted at time
// up, is not on this road.)
TEST(SoundLevels, NoScreenFallsSilentForTwoSeconds) {
    FrontWorld world;
    synthesize_game_clips(world.engine().clips());
    ASSERT_TRUE(WaveOutput::open_on(world.engine()));
    struct Leg {
        const char* screen;
        std::function<void()> act;  // what the child does as the leg begins
        double seconds;
        const char* ends_in;  // the scene the leg is heard in, at its end
    };
    const auto press = [&world](const char* path) {
        return [&world, path] { EXPECT_TRUE(world.press(path)) << path; };
    };
    const Leg road[] = {
        {"splash", [&world] { world.load("Splash"); }, 3.3, "Main_Menu_Scene"},
        {"main menu", [] {}, 2.5, "Main_Menu_Scene"},
        {"quality panel", press("Quality_Button"), 2.5, "Main_Menu_Scene"},
        {"mode panel",
         [&world] {
             EXPECT_TRUE(world.press("Quality_Panel/Ok_Pressed"));
             EXPECT_TRUE(world.press("Play_Button"));
         },
         2.5, "Main_Menu_Scene"},
        {"character selection", press("Level_Selection_Scene1"), 2.5, "Player_Selection_IM"},
        {"the wait for the park", press("Select_Button_Pressed"), 12.2, "Game_Play_IM"},
        {"park", [] {}, 2.5, "Game_Play_IM"},
        {"pause", press("pause_Button"), 2.5, "Game_Play_IM"},
        {"back in the menu", press("Pause_Panel/Home_Pressed"), 2.5, "Main_Menu_IM"},
        {"level selection", press("LoadScene3"), 2.5, "Level_Selection_Scene"},
        {"loading the level", press("Level_Buttons1"), 2.5, "Game_Play_Scene"},
        {"level", [] {}, 2.5, "Game_Play_Scene"},
        {"level failed",
         [&world] {
             world.obj("Dummy1").transform().set_position(world.obj("Game_End_Collider_Trigger").transform().position());
         },
         2.5, "Game_Play_Scene"},
        {"home from the level", press("Fail_Dialogue/Home_Pressed"), 0.5, "Main_Menu_IM"},
        {"fun corner", press("OpenSuperMain"), 2.5, "SuperMain"},
        {"shop", press("OpenShop"), 2.5, "Shop"},
        {"back from the shop", press("Back"), 0.5, "SuperMain"},
        {"prize wheel", press("OpenSpinWheel"), 1.0, "SpinWheel"},
        {"prize wheel spinning", press("Spin_Pressed"), 3.5, "SpinWheel"},
        {"back from the wheel", press("OpenSuperMain"), 0.5, "SuperMain"},
        {"level map", press("OpenLevel_Selection"), 2.5, "Level_Selection"},
        {"fun corner again", press("OpenSuperMain"), 2.5, "SuperMain"},
    };
    struct Heard {
        const char* screen;
        std::size_t from, to;
    };
    std::vector<Heard> heard;
    for (const Leg& leg : road) {
        // A press waits for the frame that shows its screen, as a finger would.
        leg.act();
        const std::size_t from = WaveOutput::samples_written();
        WaveOutput::play_for(world.engine(), leg.seconds);
        ASSERT_EQ(world.scene_name(), leg.ends_in) << "the road went astray at the " << leg.screen;
        heard.push_back({leg.screen, from, WaveOutput::samples_written()});
    }
    const WaveFile wav = WaveOutput::close_and_read(world.engine());
    // One screen's stretch may run on into the next: measured over the road
    // as a whole, and named by the leg in which each silence ends.
    for (std::size_t i = 0; i < heard.size(); ++i) {
        const std::size_t from = i == 0 ? heard[i].from : heard[i - 1].from;
        const double silent = longest_silence(wav.samples, from, heard[i].to);
        std::cout << "[ silence  ] " << std::left << std::setw(24) << heard[i].screen << silent << " s at most, "
                  << measure::rms_db(wav.samples, heard[i].from, heard[i].to) << " dBFS\n";
        EXPECT_LT(silent, 2.0) << "the " << heard[i].screen << " falls silent";
    }
}

// In the car, with the park's other voices muted: held at each speed for a
// second, the engine's sound rises in frequency with the speed, in the
// proportion of the pitch it was given.
TEST(SoundLevels, TheEngineSoundsHigherTheFasterTheCarGoes) {
    FrontWorld world;
    synthesize_game_clips(world.engine().clips());
    world.set_store("Selected_Gun", 1);
    world.load("Game_Play_IM");
    world.frames(2);
    world.obj("Script_Holder").get_component<Game_Play_IM>()->Get_In_Pressed();
    // Every other voice of the park muted (the tune, the air, a mission's
    // jingle as the car drives into it), so that the engine is heard alone.
    platform::AudioSource* voice = world.obj("Engine_Sound").get_component<platform::AudioSource>();
    for (platform::AudioSource* other : world.scene().find_components<platform::AudioSource>()) {
        if (other != voice) other->volume = 0.0f;
    }
    platform::GameObject& car = world.obj("Car");
    auto& body = *car.get_component<platform::Rigidbody>();
    const EngineSound& engine = *world.obj("Engine_Sound").get_component<EngineSound>();
    ASSERT_TRUE(WaveOutput::open_on(world.engine()));

    struct Stretch {
        float speed;
        float pitch = 0.0f;
        std::size_t from = 0, to = 0;
    };
    std::vector<Stretch> stretches = {{0.0f}, {4.0f}, {8.0f}, {12.0f}};
    const platform::Vec3 parked = car.transform().position();
    for (Stretch& s : stretches) {
        car.transform().set_position(parked);  // room to drive on
        s.from = WaveOutput::samples_written() + kSettle;
        WaveOutput::play_for(world.engine(), 1.2,
                             [&] { body.set_velocity(car.transform().forward() * s.speed); });
        s.to = WaveOutput::samples_written();
        s.pitch = voice->pitch;
    }
    const WaveFile wav = WaveOutput::close_and_read(world.engine());

    double idle_rate = 0.0;
    double last_rate = 0.0;
    for (const Stretch& s : stretches) {
        const double rate = measure::crossings_per_second(wav.samples, s.from, s.to, kRate);
        std::cout << "[ engine   ] " << s.speed << " m/s: pitch " << s.pitch << ", " << rate << " crossings/s, "
                  << measure::rms_db(wav.samples, s.from, s.to) << " dBFS\n";
        EXPECT_NEAR(s.pitch, engine.pitch_for(s.speed), 0.05f) << s.speed << " m/s";
        EXPECT_GT(measure::rms_db(wav.samples, s.from, s.to), -40.0) << "the engine is heard at " << s.speed << " m/s";
        if (s.speed == 0.0f) {
            idle_rate = rate;
        } else {
            EXPECT_GT(rate, last_rate * 1.05) << "higher at " << s.speed << " m/s than slower";
            EXPECT_NEAR(rate / idle_rate, s.pitch / engine.idle_pitch, 0.1 * s.pitch) << s.speed << " m/s";
        }
        last_rate = rate;
    }
}

// The grown-ups' corner sets the music and the effects apart, in five
// steps each: heard in the corner (its tune alone, then its clicks alone),
// the music at its lowest step is at least 12 dB under its highest, and the
// clicks sound the same whatever the music's step.
struct CornerHeard {
    double music_db;
    double clicks_db;
};
CornerHeard listen_to_the_corner(int music_step, int effects_step) {
    const auto heard = [&](bool music) {
        FrontWorld world;
        synthesize_game_clips(world.engine().clips());
        world.set_store("Music_Volume", music_step);
        world.set_store("Effects_Volume", effects_step);
        if (!WaveOutput::open_on(world.engine())) return 0.0;
        world.load("Grown_Ups");
        AudioIM& audio = world.audio();
        long long frame = 0;
        WaveOutput::play_for(world.engine(), 3.0, [&] {
            if (music) return;
            audio.bgMusicAudioSource->stop();
            if (frame++ % 15 == 0) audio.playButtonClickSound();
        });
        const WaveFile wav = WaveOutput::close_and_read(world.engine());
        return measure::rms_db(wav.samples, kSettle, wav.samples.size());
    };
    return {heard(true), heard(false)};
}

TEST(SoundLevels, TheMusicStepsAreHeardAndTheEffectsStayAsTheyWere) {
    const CornerHeard full = listen_to_the_corner(5, 5);
    const CornerHeard lowest_music = listen_to_the_corner(1, 5);
    const CornerHeard lowest_effects = listen_to_the_corner(5, 1);
    std::cout << "[ corner   ] music " << full.music_db << " dBFS at step 5, " << lowest_music.music_db
              << " at step 1; clicks " << full.clicks_db << " dBFS, " << lowest_music.clicks_db
              << " with the music at step 1, " << lowest_effects.clicks_db << " at their own step 1\n";
    EXPECT_GT(full.music_db, -40.0) << "the corner's tune is heard";
    EXPECT_GE(full.music_db - lowest_music.music_db, 12.0);
    EXPECT_NEAR(lowest_music.clicks_db, full.clicks_db, 0.5) << "the music's step leaves the effects alone";
    EXPECT_GE(full.clicks_db - lowest_effects.clicks_db, 12.0);
    EXPECT_NEAR(lowest_effects.music_db, full.music_db, 0.5) << "the effects' step leaves the music alone";
}

}  // namespace
