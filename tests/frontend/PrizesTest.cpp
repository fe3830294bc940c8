/*
 * Checks the two places where a child's progress shows: the prize wheel and the level buttons. The
 * wheel's prizes follow from the stored spin count and the items already owned, without chance, so
 * exact prizes can be expected; the level buttons are drawn from the stored stars. Both fixtures
 * reopen their scene on one world, whose store carries over, so a test can play a series of visits
 * by changing keys between openings. A key must be set before the scene opens to affect what it
 * shows at first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrontWorld.h"
#include "frontend/Spin_Wheel.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace {

class PrizeWheel : public ::testing::Test {
protected:
    void open() {
        world.load("SpinWheel");
        world.frames(1);
    }
    std::string said() { return world.obj("Prize_Text").get_component<platform::Text>()->text; }
    // A spin pressed and watched to its stop; the prize it named.
    std::string spin() {
        EXPECT_TRUE(world.press("Spin_Pressed"));
        // Just past the end of the turn; until the wheel stops, the text is only "...".
        world.seconds(3.1);
        return said();
    }
    FrontWorld world;
};

TEST_F(PrizeWheel, EachPaidSpinStopsThreeOnSkippingItemsAlreadyOwned) {
    struct Spin {
        std::string announced;
        const char* key;  // what it pays
        // The stored value after the spin: for coins this is the running total, not the amount
        // won, as in 10 + 200 = 210 for the second spin.
        int value;
    };
    // Eight slices: 50, Pinwheel, 100, Bumper car, 25, Teddy bear, 200, Jeep.
    world.set_store("Gun2", 1);  // the teddy bear is the child's already
    world.set_store("TotalEarning", 10);
    // Slices count from 0 and each spin lands three further on, round the eight: 3, 6, 1, 4, 7, 2,
    // 5. Three and eight share no factor, so these seven differ. Slice 5 is the teddy bear,
    // already owned, so the last spin moves on to 6 and pays 200 coins again.
    const std::vector<Spin> spins = {
        {"Bumper car", "Car1", 1}, {"200 coins", "TotalEarning", 210}, {"Pinwheel", "Gun1", 1},
        {"25 coins", "TotalEarning", 235},  // slice 4
        {"Jeep", "Car2", 1},                // slice 7
        {"100 coins", "TotalEarning", 335}, // slice 2
        {"200 coins", "TotalEarning", 535}, // slice 5 is owned: on to 6
    };
    for (std::size_t i = 0; i < spins.size(); ++i) {
        SCOPED_TRACE(i);
        // Each paid spin leaves a wait behind; without clearing it the next press would be
        // refused.
        world.set_store("Spin_Wheel_Wait", 0);
        open();
        EXPECT_EQ(said(), "Spin me!");
        EXPECT_EQ(spin(), spins[i].announced + "!");
        EXPECT_EQ(world.store(spins[i].key), spins[i].value);
        EXPECT_EQ(world.store("Spin_Wheel_Count"), static_cast<int>(i) + 1);
        // What the pointer shows is what was paid.
        const Spin_Wheel& wheel = *world.obj("Spin_Wheel").get_component<Spin_Wheel>();
        // Must stop the test when it fails, as the next line reads through the pointer.
        ASSERT_NE(wheel.prize_at_top(), nullptr);
        EXPECT_EQ(wheel.prize_at_top()->name, spins[i].announced);
    }
}

TEST_F(PrizeWheel, InsideTheWaitAPressSaysWhenTheNextSpinComesAndPaysNothing) {
    struct Case {
        int stored_wait;
        const char* said;
    };
    // Seconds are rounded up to whole minutes: 61 gives 2, while 60 and 1 both give 1, with the
    // singular word. A stored wait above the full 600 counts as 600, so 90000 still says 10.
    for (const Case c : {Case{600, "Next spin after 10 more minutes of play!"},
                         Case{61, "Next spin after 2 more minutes of play!"},
                         Case{60, "Next spin after 1 more minute of play!"},
                         Case{1, "Next spin after 1 more minute of play!"},
                         Case{90000, "Next spin after 10 more minutes of play!"}}) {
        SCOPED_TRACE(c.stored_wait);
        world.set_store("Spin_Wheel_Wait", c.stored_wait);
        world.set_store("TotalEarning", 5);
        open();
        EXPECT_EQ(said(), c.said) << "the wheel says it as it opens";
        EXPECT_TRUE(world.press("Spin_Pressed"));
        EXPECT_EQ(said(), c.said);
        // Longer than a whole turn, so a prize paid late by a refused spin would show in the
        // checks below.
        world.seconds(3.5);
        EXPECT_EQ(said(), c.said);
        EXPECT_EQ(world.store("TotalEarning"), 5);
        EXPECT_EQ(world.store("Car1"), 0);
        EXPECT_EQ(world.store("Spin_Wheel_Count"), 0);
    }
}

TEST_F(PrizeWheel, APaidSpinStartsTheTenMinuteWaitAndAPressWhileItTurnsDoesNothing) {
    world.set_store("Spin_Wheel_Count", -7);  // written by hand: read as none
    open();
    EXPECT_TRUE(world.press("Spin_Pressed"));
    // The wait and the prize are stored at the press, before the wheel has stopped; only the name
    // is held back. Leaving in the middle of a turn would not lose the prize.
    EXPECT_EQ(world.store("Spin_Wheel_Wait"), 600);
    EXPECT_EQ(world.store("Car1"), 1);
    world.seconds(1);
    // Refused without a message: the text stays "..." and the count at the end is 1, not 2.
    EXPECT_TRUE(world.press("Spin_Pressed"));
    EXPECT_EQ(said(), "...");
    world.seconds(2.1);
    EXPECT_EQ(said(), "Bumper car!");
    EXPECT_TRUE(world.press("Spin_Pressed"));
    EXPECT_EQ(said(), "Next spin after 10 more minutes of play!");
    EXPECT_EQ(world.store("Spin_Wheel_Count"), 1);
}

class LevelRecord : public ::testing::Test {
protected:
    void open() {
        world.load("Level_Selection_Scene");
        world.frames(1);
    }
    // Counts the lit stars out of three; it does not tell which of them are lit.
    int stars_shown(int index) {
        int shown = 0;
        for (int s = 0; s < 3; ++s) {
            if (world.active("Level_Buttons" + std::to_string(index) + "/Won_Star" + std::to_string(s))) ++shown;
        }
        return shown;
    }
    FrontWorld world;
};

TEST_F(LevelRecord, EachButtonShowsItsBestStarsAndTheFirstLevelNotWonIsMarked) {
    const int stored[] = {3, 2, 1, 0, 3, -2, 7, 0, 0, 0};
    for (int i = 0; i < 10; ++i) {
        // Zeros are left out of the store, so levels without any record are covered too. The key
        // counts levels from 1, the button from 0.
        if (stored[i] != 0) world.set_store("Level_Stars_" + std::to_string(i + 1), stored[i]);
    }
    open();
    // Hand-edited values clamp into 0..3.
    const int shown[] = {3, 2, 1, 0, 3, 0, 3, 0, 0, 0};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(stars_shown(i), shown[i]) << "level " << i + 1;
        // Button 3 is the first with no stars. Button 5, whose -2 reads as 0, is not won either
        // but comes later and gets no mark.
        EXPECT_EQ(world.active("Level_Buttons" + std::to_string(i) + "/Next_Mark"), i == 3) << "level " << i + 1;
    }
    // The marked level's button pulses; the others keep still.
    world.seconds(0.3);
    EXPECT_GT(world.obj("Level_Buttons3").transform().local_scale().x, 1.01f);
    EXPECT_FLOAT_EQ(world.obj("Level_Buttons2").transform().local_scale().x, 1.0f);
}

TEST_F(LevelRecord, AChildNeverChosenIsTheFirstOneAChosenOneStays) {
    struct Case {
        int stored;
        int after;
    };
    // Kept values run up to 8; 9, 0 and -3 all lie outside and fall back to child 1, which is also
    // written to the store.
    for (const Case c : {Case{0, 1}, Case{5, 5}, Case{8, 8}, Case{9, 1}, Case{-3, 1}}) {
        world.set_store("Selected_Gun", c.stored);
        open();
        EXPECT_EQ(world.store("Selected_Gun"), c.after) << c.stored;
    }
}

TEST_F(LevelRecord, OnAFreshStartLevelOneIsNextAndOnceAllAreWonNoneIs) {
    open();
    EXPECT_TRUE(world.active("Level_Buttons0/Next_Mark"));
    EXPECT_EQ(stars_shown(0), 0);
    // One star is enough for a level to count as won.
    for (int level = 1; level <= 10; ++level) world.set_store("Level_Stars_" + std::to_string(level), 1);
    open();
    for (int i = 0; i < 10; ++i) {
        EXPECT_FALSE(world.active("Level_Buttons" + std::to_string(i) + "/Next_Mark"));
        EXPECT_EQ(stars_shown(i), 1);
    }
}

}  // namespace
