/*
 * Builds a MiniPark from chosen stored values, lets start-up run and checks what it made of the
 * scene: sky and materials, the character shown, hidden controls, music, time and volume, level
 * number and missions. The parameterised tests cover the stored mode, character and level; the
 * single tests change something after construction or build a particular setup. Many checks rest
 * on build_park giving objects the opposite state from the one expected, so that an untouched
 * object fails. Changing the initial states there can empty these tests of meaning.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "MiniPark.h"
#include "audio/AudioIM.h"
#include "gameplay/Game_Play_IM.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/store/KeyValueStore.h"
#include "state/Singleton_Cls.h"

namespace {

struct ModeCase {
    int mode;
    const char* sky;         // null: the sky stays as built
    const char* set_prefix;  // null: the materials stay as built
    bool snowfall;
    bool logs_mode_one;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter in test
// output instead of raw bytes.
void PrintTo(const ModeCase& c, std::ostream* out) { *out << "MyMode " << c.mode; }

class ModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ModeTest, DressesTheParkForTheStoredMode) {
    const ModeCase c = GetParam();
    // MiniPark writes MyMode only when it is not zero, so mode 0 stands for a store without that
    // entry.
    MiniPark park({.my_mode = c.mode});
    platform::Material* sky = park.scene().render_settings().skybox;
    if (c.sky == nullptr) {
        EXPECT_EQ(sky, nullptr);
    } else {
        ASSERT_NE(sky, nullptr);
        EXPECT_EQ(sky->name(), c.sky);
    }
    const char* used[] = {"Park_Grass", "Park_Wood"};
    for (int i = 0; i < 2; ++i) {
        const platform::Material& m = park.material(used[i]);
        if (c.set_prefix == nullptr) {
            // 0.5 is the grey that build_park gives both park materials, so this value means
            // nothing was copied.
            EXPECT_FLOAT_EQ(m.properties().color.r, 0.5f) << used[i];
        } else {
            const platform::Material& source = park.material(std::string(c.set_prefix) + std::to_string(i));
            // Start-up copies properties into the park's own material by index: in mode 2,
            // Park_Wood at index 1 takes the shade of Snow1, 0.99, and keeps its name.
            EXPECT_EQ(m.properties(), source.properties()) << used[i];
            EXPECT_EQ(m.name(), used[i]);
        }
    }
    EXPECT_EQ(park.active("snowfall"), c.snowfall);
    const auto log = park.plain_log();
    EXPECT_EQ(std::count(log.begin(), log.end(), "this is mode 1"), c.logs_mode_one ? 1 : 0);
    // The rest of the start-up runs whatever the mode.
    EXPECT_TRUE(park.active("Dummy1"));
    EXPECT_FALSE(park.active("Get_In_Button"));
}

// 0, 4 and -1 lie outside the three dressed modes and leave sky and materials alone.
INSTANTIATE_TEST_SUITE_P(Modes, ModeTest,
                         ::testing::Values(ModeCase{0, nullptr, nullptr, false, false},
                                           ModeCase{1, "sunnysky", "Sunny", false, true},
                                           ModeCase{2, "SnowSky", "Snow", true, false},
                                           ModeCase{3, "NightSky", "Night", false, false},
                                           ModeCase{4, nullptr, nullptr, false, false},
                                           ModeCase{-1, nullptr, nullptr, false, false}));

TEST(GamePlayStart, ModeOneLogsBetweenSkyAndMaterials) {
    MiniPark park({.my_mode = 1, .max_levels = 3});
    const auto log = park.plain_log();
    auto mode_line = std::find(log.begin(), log.end(), "this is mode 1");
    auto level_line = std::find(log.begin(), log.end(), "gameplay loaded level =2");
    // Without these asserts a missing level line would put level_line at the end and the
    // comparison would pass.
    ASSERT_NE(mode_line, log.end());
    ASSERT_NE(level_line, log.end());
    EXPECT_LT(mode_line, level_line);
}

TEST(GamePlayStart, ShortMaterialSetIsReportedAndCopiedAsFarAsItGoes) {
    MiniPark park({.my_mode = 3, .night_entries = 1});
    // Night0 goes to index 0; index 1 has no source and keeps its 0.5, and the night sky is still
    // set.
    EXPECT_EQ(park.material("Park_Grass").properties(), park.material("Night0").properties());
    EXPECT_FLOAT_EQ(park.material("Park_Wood").properties().color.r, 0.5f);
    const auto errors = park.error_log();
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& e) {
                                return e.find("Night has 1 entries for 2") != std::string::npos;
                            }),
              1);
    EXPECT_EQ(park.scene().render_settings().skybox, &park.material("NightSky"));
}

// The stored character is shown with its camera; a value naming no character shows character 1.
class StoredCharacterTest : public ::testing::TestWithParam<int> {};

TEST_P(StoredCharacterTest, ShowsOneCharacterAndOnlyItsCamera) {
    const int stored = GetParam();
    // Numbers 1 to 8 name a character; 0, 9 and -3 from the list below fall back to 1.
    const int shown = stored >= 1 && stored <= 8 ? stored : 1;
    MiniPark park({.selected_gun = stored});
    for (int n = 1; n <= 8; ++n) {
        const std::string name = "Dummy" + std::to_string(n);
        EXPECT_EQ(park.active(name), n == shown) << name;
        EXPECT_EQ(park.active(name + "_Camera"), n == shown) << name << "_Camera";
    }
}

INSTANTIATE_TEST_SUITE_P(Characters, StoredCharacterTest, ::testing::Values(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, -3));

TEST(GamePlayStart, CheckAndConvertReadTheStoreEachTime) {
    MiniPark park({.selected_gun = 2});
    // Start-up has already shown character 2. With 6 stored, the check adds Dummy6 and switches
    // cameras, but does not hide Dummy2.
    park.engine().store().set_int("Selected_Gun", 6);
    park.gm().Active_Player_Check();
    EXPECT_TRUE(park.active("Dummy6"));
    EXPECT_TRUE(park.active("Dummy6_Camera"));
    EXPECT_FALSE(park.active("Dummy2_Camera"));
    EXPECT_TRUE(park.active("Dummy2")) << "other characters' objects are left alone";

    // The reverse step hides the stored character's object and leaves none of the eight cameras
    // on.
    park.gm().Active_Player_Convert_False();
    EXPECT_FALSE(park.active("Dummy6"));
    for (int n = 1; n <= 8; ++n) EXPECT_FALSE(park.active("Dummy" + std::to_string(n) + "_Camera")) << n;

    // 12 names no character: start-up would fall back to 1, but these two calls leave activity and
    // positions as they were.
    park.engine().store().set_int("Selected_Gun", 12);
    const std::string before = park.snapshot();
    park.gm().Active_Player_Check();
    park.gm().Active_Player_Convert_False();
    EXPECT_EQ(park.snapshot(), before);
}

TEST(GamePlayStart, HidesRideControlsAndLeavesTheRestAsBuilt) {
    MiniPark park;
    for (const char* hidden : {"Car_Camera", "Car_Controls_Canvas", "Get_In_Button", "H_Jhola_In_Button",
                               "H_Jhola_Out_Button", "Horse_Get_In", "Horse_Out", "Peeng_In_Button",
                               "Peeng_Out_Button"}) {
        EXPECT_FALSE(park.active(hidden)) << hidden;
    }
    for (const char* kept : {"Joystick", "Arrow"}) EXPECT_TRUE(park.active(kept)) << kept;
}

TEST(GamePlayStart, TimeAndListenerVolumeAreOneEvenWithSoundOff) {
    // As left by a failed level and a muted menu earlier in the process.
    MiniPark park;
    // The MiniPark constructor resets Singleton_Cls, so the values are set after it and the scene
    // is reloaded to run start-up against them.
    Singleton_Cls::Instance()->Sound_Mode = 1;
    park.engine().time().set_time_scale(0.0f);
    park.engine().audio().set_listener_volume(0.0f);
    park.engine().scenes().reload_scene();
    park.frames(2);
    EXPECT_FLOAT_EQ(park.engine().time().time_scale(), 1.0f);
    EXPECT_FLOAT_EQ(park.engine().audio().listener_volume(), 1.0f);
}

TEST(GamePlayStart, StartsTheMusicAndTakesTheAudioManager) {
    MiniPark park({.start = false});
    // Taken before the first frame, so that the difference counts just the play that start-up
    // adds.
    const int plays = park.audio().bgMusicAudioSource->play_count();
    park.frames(1);
    EXPECT_EQ(park.gm().audio_Obj, &park.audio());
    EXPECT_EQ(park.audio().bgMusicAudioSource->play_count(), plays + 1);
    EXPECT_TRUE(park.audio().bgMusicAudioSource->is_playing());
}

struct LevelCase {
    int max_levels;
    int missions;
    const char* line;
};

void PrintTo(const LevelCase& c, std::ostream* out) {
    *out << "MaxLevels " << c.max_levels << ", " << c.missions << " missions";
}

class LevelTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelTest, LogsTheLevelAndCollectsTheMissionsInOrder) {
    const LevelCase c = GetParam();
    MiniPark park({.max_levels = c.max_levels, .mission_count = c.missions});
    // The index is the 32-bit difference, wrapping at the bottom.
    EXPECT_EQ(park.gm().level_Number, static_cast<std::int32_t>(static_cast<std::uint32_t>(c.max_levels) - 1u));
    const auto log = park.plain_log();
    EXPECT_EQ(std::count(log.begin(), log.end(), std::string(c.line)), 1);
    EXPECT_EQ(park.gm().Missions, &park.obj("Missions"));
    // Fatal, because a shorter list would be indexed past its end below.
    ASSERT_EQ(park.gm().Missions_Holder.size(), static_cast<std::size_t>(c.missions));
    for (int i = 0; i < c.missions; ++i) {
        EXPECT_EQ(park.gm().Missions_Holder[i], &park.obj("Mission" + std::to_string(i)));
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelTest,
                         ::testing::Values(LevelCase{3, 3, "gameplay loaded level =2"},
                                           LevelCase{1, 0, "gameplay loaded level =0"},
                                           LevelCase{0, 1, "gameplay loaded level =-1"},
                                           LevelCase{10, 5, "gameplay loaded level =9"},
                                           LevelCase{std::numeric_limits<std::int32_t>::min(), 1,
                                                     "gameplay loaded level =2147483647"}));

TEST(GamePlayStart, ARestartCollectsTheMissionsAfresh) {
    MiniPark park({.mission_count = 2});
    park.engine().scenes().reload_scene();
    park.frames(2);
    // gm() finds the manager of the reloaded scene; missions carried over from before would make
    // the size 4.
    EXPECT_EQ(park.gm().Missions_Holder.size(), 2u);
}

}  // namespace
