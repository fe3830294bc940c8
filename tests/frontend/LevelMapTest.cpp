/*
 * Checks the map screen, where keys walk a block and touching a goal can raise the stored level
 * count. The fixture loads the scene and runs one frame, so tests act on a screen that has
 * started. They drive it through queued keys, a block placed on a goal or the next-level button,
 * then run frames and read the store, the goal tags and the scene name.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "FrontWorld.h"
#include "audio/AudioIM.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Vec3.h"
#include "state/StaticVariables.h"

namespace {

using platform::Key;
using platform::Vec3;

class LevelMap : public ::testing::Test {
protected:
    void SetUp() override {
        world.load("Level_Selection");
        world.frames(1);
    }
    // Down for one frame, up in the next, as a tap of the key.
    void tap(std::initializer_list<Key> keys) {
        // The listed keys go down together in one frame, so {S, D} is a double step. The release
        // gets its own frame, so a later tap of the same key counts as a new press.
        for (Key k : keys) world.engine().input().queue_key(k, true);
        world.frames(1);
        for (Key k : keys) world.engine().input().queue_key(k, false);
        world.frames(1);
    }
    Vec3 block() { return world.obj("Block").transform().position(); }
    void expect_block_at(Vec3 expected) {
        const Vec3 at = block();
        EXPECT_NEAR(at.x, expected.x, 1e-4f);
        EXPECT_NEAR(at.y, expected.y, 1e-4f);
        EXPECT_NEAR(at.z, expected.z, 1e-4f);
    }
    FrontWorld world;
};

TEST_F(LevelMap, TheBlockStartsUnrotatedAtTheOriginWithTheGoalsAway) {
    expect_block_at({0, 0, 0});
    for (const char* goal : {"Goal", "Goal2"}) {
        // "Capsule" is the tag of a goal that can still be used; a touched one becomes "Untagged".
        EXPECT_EQ(world.obj(goal).tag(), "Capsule");
        EXPECT_GE(Vec3::distance(world.obj(goal).transform().position(), block()), 3.0f);
    }
}

TEST_F(LevelMap, EachKeyPressStepsOneUnitAlongTheBlocksOwnAxes) {
    tap({Key::W});
    expect_block_at({0, 0, 1});
    tap({Key::D});
    expect_block_at({1, 0, 1});
    tap({Key::S});
    tap({Key::A});
    expect_block_at({0, 0, 0});
    // Held for many frames: one step only.
    world.engine().input().queue_key(Key::W, true);
    world.frames(30);
    world.engine().input().queue_key(Key::W, false);
    world.frames(1);
    expect_block_at({0, 0, 1});
    // Two keys in one frame: both steps.
    tap({Key::S, Key::D});
    // From (0, 0, 1), S takes z to 0 and D takes x to 1.
    expect_block_at({1, 0, 0});
    // Turned a quarter to the right, forward is world +x.
    world.obj("Block").transform().set_local_euler({0, 90, 0});
    tap({Key::W});
    expect_block_at({2, 0, 0});
    tap({Key::D});
    // After the quarter turn the block's own right is world -z, so D takes z from 0 to -1.
    expect_block_at({2, 0, -1});
}

TEST_F(LevelMap, AGoalOpensTheNextLevelOnlyWhenTheNewestWasPlayed) {
    struct Case {
        int open;
        int playing;
        int after;
    };
    // The stored count is a 32-bit value and wraps at its top.
    constexpr int kTop = std::numeric_limits<std::int32_t>::max();
    constexpr int kBottom = std::numeric_limits<std::int32_t>::min();
    // The count rises by one when it equals the level being played: 3 and 3 give 4, 3 and 2 stay
    // at 3. Zero and negative values pass the same comparison.
    for (const Case c : {Case{3, 3, 4}, Case{3, 2, 3}, Case{10, 10, 11}, Case{0, 0, 1}, Case{kTop, kTop, kBottom},
                         Case{-1, -1, 0}}) {
        SCOPED_TRACE(std::to_string(c.open) + " open, playing " + std::to_string(c.playing));
        world.load("Level_Selection");
        world.frames(1);
        world.set_store("Level_To_Load", c.open);
        StaticVariables::MaxLevels = c.playing;
        const int completes = world.audio().CompleteClickSource->play_count();
        world.obj("Block").transform().set_position(world.obj("Goal").transform().position());
        world.frames(2);
        EXPECT_EQ(world.store("Level_To_Load"), c.after);
        // The goal is spent and its sound played in each case, even where the count stays at 3.
        EXPECT_EQ(world.obj("Goal").tag(), "Untagged");
        EXPECT_EQ(world.obj("Goal2").tag(), "Capsule");
        EXPECT_EQ(world.audio().CompleteClickSource->play_count(), completes + 1);
    }
}

TEST_F(LevelMap, EachGoalCountsOnceAndLevelSelectionFollowsFourSecondsLater) {
    world.set_store("Level_To_Load", 5);
    StaticVariables::MaxLevels = 5;
    const Vec3 goal = world.obj("Goal").transform().position();
    world.obj("Block").transform().set_position(goal);
    world.frames(2);
    EXPECT_EQ(world.store("Level_To_Load"), 6);
    // Away and back: the spent goal no longer counts.
    world.obj("Block").transform().set_position({0, 0, 0});
    world.frames(2);
    world.obj("Block").transform().set_position(goal);
    world.frames(2);
    EXPECT_EQ(world.store("Level_To_Load"), 6);
    // The second goal still counts; it was not the newest level any more.
    StaticVariables::MaxLevels = 6;
    // The played level equals the stored 6 again, which lets Goal2 take the count to 7.
    world.obj("Block").transform().set_position(world.obj("Goal2").transform().position());
    world.frames(2);
    EXPECT_EQ(world.store("Level_To_Load"), 7);
    EXPECT_EQ(world.scene_name(), "Level_Selection");
    // Eight frames have run since the first touch. With these 228 it is 236 frames, or 3.93 s,
    // still short of four seconds; the 18 frames after that make 4.23 s.
    world.seconds(3.8);
    EXPECT_EQ(world.scene_name(), "Level_Selection");
    world.seconds(0.3);
    EXPECT_EQ(world.scene_name(), "Level_Selection_Scene");
}

TEST_F(LevelMap, TheNextLevelCounterWrapsAtTheTopOfThirtyTwoBits) {
    struct Case {
        std::int32_t stored;
        std::int32_t after;
    };
    constexpr std::int32_t kTop = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kBottom = std::numeric_limits<std::int32_t>::min();
    // A press adds 2 with wrap-around: top + 2 is bottom + 1, top - 1 + 2 is bottom, and -2 + 2 is
    // 0.
    for (const Case c : {Case{kTop, kBottom + 1}, Case{kTop - 1, kBottom}, Case{-2, 0}}) {
        SCOPED_TRACE(c.stored);
        world.load("Level_Selection");
        world.frames(1);
        world.set_store("LevelNumber", c.stored);
        EXPECT_TRUE(world.press("load_Next_Leve"));
        EXPECT_EQ(world.store("LevelNumber"), c.after);
    }
}

TEST_F(LevelMap, NextLevelButtonRaisesTheCounterByTwoAndReloadsTheMap) {
    for (const int expected : {2, 4, 6}) {
        EXPECT_TRUE(world.press("load_Next_Leve"));
        EXPECT_EQ(world.store("LevelNumber"), expected);
        // Read after the press and before the frame: the reload is carried out by the next frame,
        // not inside the click.
        const auto loads = world.engine().scenes().loads_done();
        world.frames(1);
        EXPECT_EQ(world.scene_name(), "Level_Selection");
        EXPECT_EQ(world.engine().scenes().loads_done(), loads + 1);
        world.frames(1);
    }
}

}  // namespace
