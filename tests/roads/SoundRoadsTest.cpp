#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "FrontWorld.h"
#include "audio/AudioIM.h"
#include "audio/Corner_Music.h"
#include "audio/SoundSynth.h"
#include "frontend/PlayerSelection.h"
#include "gameplay/EngineSound.h"
#include "gameplay/Game_Play_IM.h"
#include "gameplay/RideSound.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipBank.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/movement/CarController.h"
#include "platform/physics/Rigidbody.h"
#include "state/Singleton_Cls.h"
#include "state/StaticVariables.h"

namespace {

// The game's clips, made once for the whole program and handed to each world.
void give_game_clips(platform::ClipBank& bank) {
    // A function-local static: the lambda runs on the first call only, and later calls hand out
    // the same clips, so synthesis is paid for once however many worlds are built.
    static const std::vector<platform::AudioClipPtr> made = [] {
        std::vector<platform::AudioClipPtr> clips;
        for (std::string_view name : SoundSynth::clip_names()) clips.push_back(SoundSynth::make(name));
        return clips;
    }();
    for (const platform::AudioClipPtr& clip : made) bank.add(clip);
}

// One expected row. The field is the key for source_by_field, the clip is both the clip's own name
// and its key in the bank, and loops is checked twice: against the source's flag, and as whether
// it still plays once the one-shots have run out.
struct Voice {
    const char* field;
    const char* clip;
    bool loops;
};
// Every source of the audio manager and the clip it must sound.
constexpr Voice kVoices[] = {
    {"bgMusicAudioSource", "bgMusic", true},
    {"bgWater_Source", "bgWater", true},
    {"bgHooting_Source", "bghooting", true},
    {"buttonClickSource", "buttonClick", false},
    {"HornClickSource", "horn", false},
    {"FailedClickSource", "Failed", false},
    {"CompleteClickSource", "Complete", false},
    {"WoodenClipSource", "woodenclip", false},
    {"StreetLightSource", "StreetLightsClip", false},
    {"BarrelClipSource", "BarrelClip", false},
    {"MetalFenceSource", "MetalFenceClip", false},
    {"MailBoxSource", "MailBoxClip", false},
    {"BrickWallCollisionSource", "BrickWallCollisionClip", false},
    {"LoadingSoundSource", "Loading_Sound", true},
};

struct Screen {
    const char* name;
    const char* music;  // the clip on its music voice
};
void PrintTo(const Screen& s, std::ostream* out) { *out << s.name; }

class SoundRoads : public ::testing::TestWithParam<Screen> {
protected:
    // The world member is built before this body runs, so its bank is full by the time a test body
    // loads a scene.
    SoundRoads() { give_game_clips(world.engine().clips()); }
    FrontWorld world;
};

// Each screen's voices carry the game's own clips: a voice started plays
// for its clip's length and then stops, or loops on. The quiet screens play
// their own gentle tune on the music voice.
TEST_P(SoundRoads, EveryVoiceSoundsItsOwnClipForItsLength) {
    world.load(GetParam().name);
    world.frames(2);
    AudioIM& audio = world.audio();
    for (const Voice& v : kVoices) {
        SCOPED_TRACE(v.field);
        platform::AudioSource* source = audio.source_by_field(v.field);
        ASSERT_NE(source, nullptr);
        ASSERT_NE(source->clip, nullptr);
        const std::string clip = std::string_view(v.clip) == "bgMusic" ? GetParam().music : v.clip;
        EXPECT_EQ(source->clip->name, clip);
        EXPECT_EQ(source->clip, world.engine().clips().get(clip));
        EXPECT_FALSE(source->clip->samples.empty());
        EXPECT_EQ(source->loop, v.loops);
        source->play();
    }
    world.frames(1);
    for (const Voice& v : kVoices) EXPECT_TRUE(audio.source_by_field(v.field)->is_playing()) << v.field;
    double longest = 0;
    for (const Voice& v : kVoices) {
        if (!v.loops) longest = std::max(longest, audio.source_by_field(v.field)->clip->length_seconds());
    }
    world.seconds(longest + 0.1);
    for (const Voice& v : kVoices) {
        EXPECT_EQ(audio.source_by_field(v.field)->is_playing(), v.loops) << v.field;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, SoundRoads,
                         ::testing::Values(Screen{"Main_Menu_Scene", "bgMusic"}, Screen{"Player_Selection_IM", "bgMusic"},
                                           Screen{"Level_Selection_Scene", "bgMusic"}, Screen{"Game_Play_IM", "bgMusic"},
                                           Screen{"Level_Selection", "Corner_Tune"}, Screen{"SuperMain", "Corner_Tune"},
                                           Screen{"SpinWheel", "Corner_Tune"}, Screen{"Shop", "Corner_Tune"}),
                         [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

// Stepping through the shop: every item on show sounds one of the game's
// clips, the new one cutting off the last on the row's single voice.
TEST(ShopSounds, EveryItemOnShowPlaysAGameClip) {
    FrontWorld world;
    give_game_clips(world.engine().clips());
    world.load("Shop");
    world.frames(2);
    // The prefix builds all the names of a row: "Gun" gives Gun_Family, NextVehicleGun and
    // PreviousVehicleGun.
    for (const std::string prefix : {"Gun", "Car"}) {
        platform::AudioSource* source =
            world.obj(prefix + "_Family").get_component<platform::AudioSource>();
        ASSERT_NE(source, nullptr);
        // As many presses as the row has clips, first forward and then back, so the count follows
        // the row when items are added.
        const std::size_t items = world.obj(prefix + "_Family").get_component<PlayerSelection>()->FireAudioClip.size();
        for (const std::string button : {"NextVehicle", "PreviousVehicle"}) {
            for (std::size_t i = 0; i < items; ++i) {
                SCOPED_TRACE(button + prefix + " #" + std::to_string(i));
                // Lets the clip started by the last press move on a little. Without these frames,
                // a position of 0.0 after the next press could not tell a fresh start from the old
                // clip still running.
                world.frames(5);
                ASSERT_TRUE(world.press(button + prefix));
                ASSERT_NE(source->clip, nullptr);
                // Looks the clip up by its own name and compares pointers, so a clip that merely
                // shares a name with one in the bank fails.
                EXPECT_EQ(world.engine().clips().get(source->clip->name), source->clip);
                EXPECT_TRUE(source->is_playing());
                EXPECT_EQ(source->position_seconds(), 0.0);
            }
        }
    }
}

// ---------------------------------------------------------------- the quiet screens' tune

class CornerTune : public ::testing::Test {
protected:
    CornerTune() { give_game_clips(world.engine().clips()); }
    platform::AudioSource& music() { return *world.audio().bgMusicAudioSource; }
    // Leaves the running screen by the button at PATH for the next one.
    void go(const std::string& path, const std::string& scene) {
        ASSERT_TRUE(world.press(path)) << path;
        world.frames(1);
        ASSERT_EQ(world.scene_name(), scene);
        world.frames(1);
    }
    FrontWorld world;
};

// Through the fun corner, the shop, the prize wheel and the level map the
// tune goes on where it was: each screen's voice takes it up at the time it
// has played for, never from its start. The menu's own tune starts afresh.
TEST_F(CornerTune, GoesOnAcrossTheQuietScreensWithoutStartingAgain) {
    world.load("SuperMain");
    world.frames(1);
    ASSERT_TRUE(music().is_playing());
    EXPECT_EQ(music().clip->name, "Corner_Tune");
    int frames = 1;
    const auto heard_for = [&] { return frames * static_cast<double>(FrontWorld::kFrame); };
    struct Leg {
        const char* button;
        const char* scene;
    };
    const Leg road[] = {
        {"OpenShop", "Shop"},
        {"Back", "SuperMain"},
        {"OpenSpinWheel", "SpinWheel"},
        {"OpenSuperMain", "SuperMain"},
        {"OpenLevel_Selection", "Level_Selection"},
        {"OpenSuperMain", "SuperMain"},
    };
    for (const Leg& leg : road) {
        SCOPED_TRACE(leg.scene);
        world.seconds(2.5);
        frames += 150;
        go(leg.button, leg.scene);
        frames += 2;
        ASSERT_TRUE(music().is_playing());
        EXPECT_EQ(music().clip->name, "Corner_Tune");
        // Within a thousandth of a second, where a screen change may round a sample off.
        EXPECT_NEAR(music().position_seconds(), heard_for(), 1e-3) << "taken up where the last screen left it";
    }
    EXPECT_GT(music().position_seconds(), 15.0);

    // Home, and back later: the menu plays its own tune from its start, the
    // corner's goes on from where it was left.
    const double left_at = music().position_seconds() + FrontWorld::kFrame;
    go("OpenMain_Menu_IM", "Main_Menu_IM");
    EXPECT_EQ(music().clip->name, "bgMusic");
    EXPECT_NEAR(music().position_seconds(), FrontWorld::kFrame, 1e-3);
    world.seconds(3.0);
    go("OpenSuperMain", "SuperMain");
    EXPECT_NEAR(music().position_seconds(), left_at + FrontWorld::kFrame, 1e-3);
}

// The tune keeps the player's sound setting: off in the menu, it stays
// silent in every quiet screen, the shop too, which turns the listener up;
// the music gate closed holds it as it holds every tune.
TEST(CornerTuneSetting, KeepsTheSoundSetting) {
    struct Case {
        std::int32_t sound_mode;
        bool gate;
        bool heard;
    };
    for (const Case c : {Case{0, true, true}, Case{1, true, false}, Case{0, false, false}, Case{2, true, true}}) {
        for (const char* scene : {"SuperMain", "Shop", "SpinWheel", "Level_Selection"}) {
            SCOPED_TRACE(std::string(scene) + " sound mode " + std::to_string(c.sound_mode) +
                         (c.gate ? "" : ", gate closed"));
            FrontWorld fresh;
            give_game_clips(fresh.engine().clips());
            Singleton_Cls::Instance()->Sound_Mode = c.sound_mode;
            StaticVariables::soundsEnabled = c.gate;
            fresh.load(scene);
            fresh.frames(3);
            EXPECT_EQ(fresh.audio().bgMusicAudioSource->is_playing(), c.heard);
        }
    }
}

// ---------------------------------------------------------------- the splash

// The first scene says hello, unless the player has turned the sound off.
TEST(SplashJingle, PlaysAsTheGameOpensUnlessTheSoundIsOff) {
    // A stored 0 means sound on and 1 means off. Each round has a new world, and the value is
    // stored before the splash loads.
    for (int sound_value : {0, 1}) {
        SCOPED_TRACE(sound_value);
        FrontWorld world;
        give_game_clips(world.engine().clips());
        world.set_store("Sound_Value", sound_value);
        world.load("Splash");
        world.frames(1);
        platform::AudioSource* jingle = world.obj("Splash_Jingle").get_component<platform::AudioSource>();
        ASSERT_NE(jingle, nullptr);
        EXPECT_EQ(jingle->clip, world.engine().clips().get("Splash_Jingle"));
        EXPECT_EQ(jingle->is_playing(), sound_value == 0);
        // With sound on, this bounds the jingle's length; with sound off, it shows that the jingle
        // does not start late either.
        world.seconds(2.0);
        EXPECT_FALSE(jingle->is_playing()) << "a short jingle, done before the menu";
    }
}

// ---------------------------------------------------------------- the rides

class RideSounds : public ::testing::Test {
protected:
    RideSounds() {
        give_game_clips(world.engine().clips());
        world.set_store("Selected_Gun", 1);
        world.load("Game_Play_IM");
        world.frames(2);
        gm = world.obj("Script_Holder").get_component<Game_Play_IM>();
    }
    // The name must belong to an object that carries an AudioSource, as the component is
    // dereferenced at once.
    platform::AudioSource& voice(const std::string& holder) {
        return *world.obj(holder).get_component<platform::AudioSource>();
    }
    // Runs `seconds` of frames, calling `each` before every one.
    template <class Each>
    void run(double seconds, Each each) {
        // Sixty frames make a second, and the added half rounds to the nearest frame: 0.3 seconds
        // gives 18.5, cut to 18 frames.
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
            each(i);
            world.frames(1);
        }
    }
    FrontWorld world;
    Game_Play_IM* gm = nullptr;
};

// The engine runs while the car is driven, higher the faster it goes, and
// stops with the drive, with game time and with the sound gate.
TEST_F(RideSounds, TheEngineRunsWhileDrivenAndItsPitchFollowsTheSpeed) {
    platform::AudioSource& engine = voice("Engine_Sound");
    const EngineSound& sound = *world.obj("Engine_Sound").get_component<EngineSound>();
    EXPECT_EQ(engine.clip, world.engine().clips().get("Car_Engine"));
    world.seconds(0.5);
    EXPECT_FALSE(engine.is_playing()) << "a parked car is quiet";

    gm->Get_In_Pressed();
    world.frames(2);
    ASSERT_TRUE(engine.is_playing());
    // Nothing has pushed the car yet, so the engine must start at exactly its idle pitch.
    EXPECT_FLOAT_EQ(engine.pitch, sound.idle_pitch);

    auto& body = *world.obj("Car").get_component<platform::Rigidbody>();
    const auto& car = *world.obj("Car").get_component<platform::CarController>();
    float last = 0.0f;
    for (float speed : {3.0f, 7.0f, 11.0f, 14.0f}) {
        SCOPED_TRACE(speed);
        // The velocity is set again before each of the 18 frames, so the car's own physics cannot
        // carry it far from the wanted speed while the pitch catches up.
        run(0.3, [&](int) { body.set_velocity(world.obj("Car").transform().forward() * speed); });
        EXPECT_NEAR(car.forward_speed(), speed, 0.5f);
        // Measured against the speed the car really has, not the one asked for, so a small drift
        // in the physics is not taken for a wrong pitch.
        EXPECT_NEAR(engine.pitch, sound.pitch_for(car.forward_speed()), 0.02f);
        EXPECT_GT(engine.pitch, last);
        last = engine.pitch;
    }
    EXPECT_NEAR(last, sound.top_pitch, 0.1f);
    // Covers two rules at once: the sign of the speed is dropped, and the pitch stops at its top
    // value however fast the car goes.
    EXPECT_FLOAT_EQ(sound.pitch_for(-40.0f), sound.top_pitch) << "backing up fast sounds fast too";

    world.engine().time().set_time_scale(0.0f);
    world.frames(1);
    EXPECT_FALSE(engine.is_playing()) << "quiet while game time stands";
    world.engine().time().set_time_scale(1.0f);
    world.frames(1);
    EXPECT_TRUE(engine.is_playing());
    // This flag is static and outlives the world, so it has to be set back below or later tests
    // would run muted. The checks in between are EXPECTs, which carry on after a failure and so
    // still reach that line.
    StaticVariables::soundsEnabled = false;
    world.frames(1);
    EXPECT_FALSE(engine.is_playing()) << "the sound gate holds the engine too";
    StaticVariables::soundsEnabled = true;
    world.frames(1);
    EXPECT_TRUE(engine.is_playing());

    gm->Exit_Button_Pressed();
    world.frames(1);
    EXPECT_FALSE(engine.is_playing()) << "getting out stops it";
}

// The horses gallop while ridden, and only then.
TEST_F(RideSounds, TheHorsesGallopWhileRidden) {
    platform::AudioSource& gallop = voice("Gallop_Sound");
    EXPECT_EQ(gallop.clip, world.engine().clips().get("Horse_Gallop"));
    world.seconds(1.0);
    EXPECT_FALSE(gallop.is_playing()) << "the carousel turns, but nobody rides it";
    gm->Ghoora_Jhoola_Ger_In_Pressed();
    world.seconds(0.5);
    EXPECT_TRUE(gallop.is_playing());
    EXPECT_TRUE(gallop.loop);
    world.seconds(3.0);
    EXPECT_TRUE(gallop.is_playing());
    // After 3.5 seconds of riding, a count of one shows that the source was started once and left
    // to loop, which is_playing alone could not tell from restarts.
    EXPECT_EQ(gallop.play_count(), 1) << "one gallop that loops, not one restarted";
    gm->Ghoora_Jhoola_Ger_Out_Pressed();
    world.frames(1);
    EXPECT_FALSE(gallop.is_playing());
}

// The chain swing creaks now and then as it goes round with its rider; the
// pendulum swing creaks at each end of its swing while ridden, and not while
// it hangs still with nobody on it.
TEST_F(RideSounds, TheSwingsCreakWhileRiddenAndMoving) {
    platform::AudioSource& chairs = voice("Chair_Swing_Creak_Sound");
    EXPECT_EQ(chairs.clip, world.engine().clips().get("Swing_Creak"));
    world.seconds(2.0);
    EXPECT_EQ(chairs.play_count(), 0);
    gm->Horizontal_Jhoola_Get_In_Pressed();
    const float beat = world.obj("Chair_Swing_Creak_Sound").get_component<RideSound>()->beat_seconds;
    // Half a beat past the fifth creak, so a frame more or less cannot change the count. A creak
    // at the moment of getting in would make it six.
    world.seconds(5.5 * beat);
    EXPECT_EQ(chairs.play_count(), 5);
    gm->Horizontal_Jhoola_Get_Out_Pressed();
    // Three more beats would bring the count to eight if the creaking went on without a rider.
    world.seconds(3.0 * beat);
    EXPECT_EQ(chairs.play_count(), 5);

    platform::AudioSource& swing = voice("Swing_Creak_Sound");
    world.seconds(3.0);
    EXPECT_EQ(swing.play_count(), 0) << "nobody on it, the swing hangs still and silent";
    gm->Peengh_Jhoola_Ger_In_Pressed();
    // Ridden, it swings to and fro by itself with a pendulum's steady period,
    // and turns back twice a swing.
    const double period = 2.0 * std::numbers::pi * std::sqrt(3.7 / 9.81);
    std::vector<float> pitches;
    int plays = 0;
    run(4.0 * period, [&](int) {
        // The callback runs before each frame, so a creak is noticed one frame after it starts,
        // and its pitch is read then, well before the next creak can change it.
        if (swing.play_count() != plays) {
            plays = swing.play_count();
            pitches.push_back(swing.pitch);
        }
    });
    // Four periods with two turns each make eight creaks; the one either way allows for where in
    // its swing the ride starts and stops.
    EXPECT_NEAR(swing.play_count(), 8, 1);
    ASSERT_GE(pitches.size(), 3u);
    EXPECT_NE(pitches[0], pitches[1]) << "no two creaks in a row alike";
    gm->Peengh_Jhoola_Ger_Out_Pressed();
    // Taken right after getting off, so the six seconds that follow must add nothing, even while
    // the swing is still losing its motion.
    const int ridden = swing.play_count();
    run(6.0, [](int) {});
    EXPECT_EQ(swing.play_count(), ridden) << "off the swing, it settles in silence";
}

}  // namespace
