/*
 * Tests the process-wide settings and their exchange with the store and the engine. Loading copies
 * stored values into the singleton, saving writes them back, and the apply calls pass them on to
 * the listener volume and the quality level. The Settings calls take no arguments and reach the
 * fixture's engine and store by themselves. The fixture gives the engine a store that logs its
 * writes and resets the static state after each case, because that state outlives any one world.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestName.h"
#include "TestWorld.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/store/MemoryStore.h"
#include "state/Settings.h"
#include "state/Singleton_Cls.h"
#include "state/StaticVariables.h"

namespace {

// A memory store that also keeps the order of the writes.
class WriteLog : public platform::MemoryStore {
public:
    // Joining key and value lets one vector comparison check the keys, the values, their order and
    // that nothing else was written.
    void set_int(std::string_view key, std::int32_t value) override {
        writes.push_back(std::string(key) + "=" + std::to_string(value));
        MemoryStore::set_int(key, value);
    }
    std::vector<std::string> writes;
};

// Every case leaves the process-wide state as a fresh process has it, so the
// first-use check below holds whichever order the cases run in.
class SessionState : public ::testing::Test {
protected:
    SessionState() {
        auto s = std::make_unique<WriteLog>();
        // The engine takes ownership in the next step, so the raw pointer is kept first; it is
        // valid as long as the engine holds this store.
        store = s.get();
        world.engine().set_store(std::move(s));
    }
    void TearDown() override {
        Singleton_Cls::reset_for_tests();
        StaticVariables::reset_for_tests();
    }
    TestWorld world;
    // Must stay below world: members are initialized in order of declaration, and this one is
    // bound through it.
    platform::Engine& engine = world.engine();
    WriteLog* store = nullptr;
};

TEST_F(SessionState, FirstUseGivesOneInstanceWithTheStartingValues) {
    Singleton_Cls* first = Singleton_Cls::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Sound_Mode, 0);
    EXPECT_EQ(first->quality_Integer, 0);
    EXPECT_EQ(StaticVariables::MaxLevels, 0);
    EXPECT_TRUE(StaticVariables::soundsEnabled);
    first->Sound_Mode = 1;
    EXPECT_EQ(Singleton_Cls::Instance(), first);
    EXPECT_EQ(Singleton_Cls::Instance()->Sound_Mode, 1);
}

// Works without the fixture because it needs two worlds in turn; the inner braces destroy the
// first before the second is built. With no TearDown to do it, the case resets the static state
// itself.
TEST(ProcessWideState, OutlivesEveryEngineAndScene) {
    {
        TestWorld first;
        Singleton_Cls::Instance()->quality_Integer = 4;
        StaticVariables::MaxLevels = 7;
    }
    TestWorld second;
    EXPECT_EQ(Singleton_Cls::Instance()->quality_Integer, 4);
    EXPECT_EQ(StaticVariables::MaxLevels, 7);
    Singleton_Cls::reset_for_tests();
    StaticVariables::reset_for_tests();
}

TEST_F(SessionState, LoadCopiesBothStoredSettingsAndAbsentKeysReadZero) {
    // Starts from non-zero values, or a load that did nothing would pass the zero checks.
    Singleton_Cls::Instance()->Sound_Mode = 1;
    Singleton_Cls::Instance()->quality_Integer = 3;
    Settings::load_into_singleton();
    EXPECT_EQ(Singleton_Cls::Instance()->Sound_Mode, 0);
    EXPECT_EQ(Singleton_Cls::Instance()->quality_Integer, 0);
    store->set_int("Quality_Integer", 5);
    store->set_int("Sound_Value", 1);
    store->set_int("quality_Integer", 2);  // keys are case-sensitive
    Settings::load_into_singleton();
    EXPECT_EQ(Singleton_Cls::Instance()->quality_Integer, 5);
    EXPECT_EQ(Singleton_Cls::Instance()->Sound_Mode, 1);
}

TEST_F(SessionState, SaveWritesQualityThenSound) {
    Singleton_Cls::Instance()->quality_Integer = 2;
    Singleton_Cls::Instance()->Sound_Mode = 1;
    Settings::save_from_singleton();
    EXPECT_EQ(store->writes, (std::vector<std::string>{"Quality_Integer=2", "Sound_Value=1"}));
}

struct SoundCase {
    int mode;
    float volume_before;
    float volume_after;
};

// Adds only the parameter interface, since TestWithParam would bring in a second ::testing::Test
// base.
class ApplySound : public SessionState, public ::testing::WithParamInterface<SoundCase> {};

// 0 turns the listener up, 1 mutes it, anything else leaves it alone.
TEST_P(ApplySound, SetsTheListenerVolumeFromSoundMode) {
    const SoundCase c = GetParam();
    engine.audio().set_listener_volume(c.volume_before);
    Singleton_Cls::Instance()->Sound_Mode = c.mode;
    Settings::apply_sound_mode();
    EXPECT_FLOAT_EQ(engine.audio().listener_volume(), c.volume_after);
}

// Mode 2 starts from both 0 and 1, so neither muting nor turning up could pass for leaving alone;
// -1 starts from 0.5, which neither would give.
INSTANTIATE_TEST_SUITE_P(Modes, ApplySound,
                         ::testing::Values(SoundCase{0, 0.0f, 1.0f}, SoundCase{1, 1.0f, 0.0f},
                                           SoundCase{2, 0.0f, 0.0f}, SoundCase{2, 1.0f, 1.0f},
                                           SoundCase{-1, 0.5f, 0.5f}),
                         [](const ::testing::TestParamInfo<SoundCase>& info) {
                             const SoundCase& c = info.param;
                             // The volumes are needed to tell the two mode 2 rows apart. A minus
                             // sign or a decimal point may not stand in a test name, so each
                             // number goes through test_name_part.
                             return "mode_" + test_name_part(c.mode) + "_volume_" + test_name_part(c.volume_before) +
                                    "_to_" + test_name_part(c.volume_after);
                         });

TEST_F(SessionState, ApplyQualitySetsTheEnginesLevel) {
    // Covers both ends and a middle level, going down and then up, so a level left from the pass
    // before would be noticed.
    for (int level : {5, 0, 3}) {
        Singleton_Cls::Instance()->quality_Integer = level;
        Settings::apply_quality();
        EXPECT_EQ(engine.quality_level(), level);
    }
    Singleton_Cls::Instance()->quality_Integer = 9;  // never written by the game; the engine keeps to its six
    Settings::apply_quality();
    // The level before was 3, so this fails if the call is ignored as well as if 9 gets through.
    EXPECT_EQ(engine.quality_level(), 5);
}

}  // namespace
