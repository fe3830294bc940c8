/*
 * Checks how saved progress behaves at its edges: 32-bit sums that wrap, a coin balance that stops
 * at the top instead, stars held to 0 to 3 on levels 1 to 10, and a wheel wait held to 0 to 600.
 * The tests plant raw values in a memory store, as a hand edit would, and then go through the
 * state classes. Where it matters that nothing is written needlessly, a counting store tells a
 * skipped write from one that stored the same value.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/store/MemoryStore.h"
#include "state/Coins.h"
#include "state/LevelStars.h"
#include "state/SpinWheelWait.h"
#include "state/Wrapping.h"

namespace {

constexpr std::int32_t kTop = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kBottom = std::numeric_limits<std::int32_t>::min();

// A memory store that counts its writes.
class CountingStore : public platform::MemoryStore {
public:
    // Only calls made through this override count; a call qualified with MemoryStore:: goes past
    // it.
    void set_int(std::string_view key, std::int32_t value) override {
        ++writes;
        MemoryStore::set_int(key, value);
    }
    int writes = 0;
};

TEST(Wrapping, SumsWrapAtBothEndsOfThirtyTwoBits) {
    struct Case {
        std::int32_t a, b, sum, difference;
    };
    // One past the top is the bottom, and one below the bottom is the top. Twice the top wraps to
    // -2, while -1 minus the bottom is exactly the top and needs no wrap.
    for (const Case c : {Case{1, 2, 3, -1}, Case{kTop, 1, kBottom, kTop - 1}, Case{kBottom, 1, kBottom + 1, kTop},
                         Case{kTop, kTop, -2, 0}, Case{-1, kBottom, kTop, kTop}}) {
        SCOPED_TRACE(std::to_string(c.a) + ", " + std::to_string(c.b));
        EXPECT_EQ(Wrapping::add(c.a, c.b), c.sum);
        EXPECT_EQ(Wrapping::subtract(c.a, c.b), c.difference);
    }
}

TEST(Coins, AddedCoinsAreStoredAtOnceAndStopAtTheLimit) {
    struct Case {
        std::int32_t stored;
        std::int32_t added;
        std::int32_t after;
        bool written;
    };
    // Adding nothing or a negative amount writes nothing. A negative balance counts as 0 first, so
    // -500 plus 40 gives 40, and a full balance is still written once though its value stays the
    // same.
    for (const Case c : {Case{0, 40, 40, true}, Case{100, 0, 100, false}, Case{100, -50, 100, false},
                         Case{kTop - 10, 40, kTop, true}, Case{kTop, 1, kTop, true}, Case{kTop - 40, 40, kTop, true},
                         Case{-500, 40, 40, true}, Case{kBottom, kTop, kTop, true}}) {
        SCOPED_TRACE(std::to_string(c.stored) + " + " + std::to_string(c.added));
        CountingStore store;
        // The qualified call plants the balance without raising the write count.
        store.MemoryStore::set_int("TotalEarning", c.stored);
        EXPECT_EQ(Coins::add(store, c.added), c.after);
        EXPECT_EQ(store.get_int("TotalEarning"), c.written ? c.after : c.stored);
        EXPECT_EQ(store.writes, c.written ? 1 : 0);
    }
}

TEST(Coins, ANegativeStoredBalanceReadsAsNone) {
    platform::MemoryStore store;
    for (const std::int32_t stored : {-1, -500, kBottom}) {
        store.set_int("TotalEarning", stored);
        EXPECT_EQ(Coins::balance(store), 0) << stored;
    }
    store.set_int("TotalEarning", kTop);
    EXPECT_EQ(Coins::balance(store), kTop);
}

// A hand-edited value is taken as the nearest number of stars: a level
// edited above 3 is won with 3 (and pays no star again), below 0 not won.
TEST(LevelStars, StoredStarsOutsideZeroToThreeClampIntoIt) {
    struct Case {
        std::int32_t stored;
        std::int32_t best;
    };
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{3, 3}, Case{4, 3}, Case{-1, 0}, Case{1000, 3}, Case{kTop, 3},
                         Case{kBottom, 0}}) {
        platform::MemoryStore store;
        store.set_int("Level_Stars_4", c.stored);
        EXPECT_EQ(LevelStars::best(store, 4), c.best) << c.stored;
    }
    platform::MemoryStore store;
    // Levels run from 1 to 10, so stars stored just outside either end are ignored.
    store.set_int("Level_Stars_0", 3);
    store.set_int("Level_Stars_11", 3);
    EXPECT_EQ(LevelStars::best(store, 0), 0);
    EXPECT_EQ(LevelStars::best(store, 11), 0);
}

TEST(LevelStars, OnlyABetterResultIsStoredAndTheGainIsCounted) {
    CountingStore store;
    // The return value is the gain over the best so far, not the stars won: 2 from nothing, later
    // 1 for going from 2 to 3.
    EXPECT_EQ(LevelStars::record(store, 2, 2), 2);
    EXPECT_EQ(store.get_int("Level_Stars_2"), 2);
    EXPECT_EQ(LevelStars::record(store, 2, 1), 0);
    EXPECT_EQ(LevelStars::record(store, 2, 2), 0);
    // Still one write after three results, as the worse and the equal one were not stored.
    EXPECT_EQ(store.writes, 1);
    EXPECT_EQ(LevelStars::record(store, 2, 3), 1);
    EXPECT_EQ(store.get_int("Level_Stars_2"), 3);
    // Out of range in, clamped; a level that does not exist stores nothing.
    EXPECT_EQ(LevelStars::record(store, 5, 9), 3);
    EXPECT_EQ(store.get_int("Level_Stars_5"), 3);
    // A win is worth at least one star, so -4 is raised to 1, not to 0.
    EXPECT_EQ(LevelStars::record(store, 6, -4), 1);
    EXPECT_EQ(LevelStars::record(store, 11, 3), 0);
    EXPECT_EQ(store.get_int("Level_Stars_11"), 0);
    // Written by hand above 3: already the best there is, nothing gained.
    store.set_int("Level_Stars_7", 99);
    EXPECT_EQ(LevelStars::record(store, 7, 3), 0);
    // Below 0: not won, so any win counts in full.
    store.set_int("Level_Stars_8", -5);
    EXPECT_EQ(LevelStars::record(store, 8, 2), 2);
    EXPECT_EQ(store.get_int("Level_Stars_8"), 2);
}

TEST(LevelStars, TheFirstLevelNotWonIsTheLowestWithoutStars) {
    platform::MemoryStore store;
    EXPECT_EQ(LevelStars::first_not_won(store), 1);
    store.set_int("Level_Stars_1", 3);
    // Level 3 is won while level 2 is not; the gap at 2 must be found first.
    store.set_int("Level_Stars_3", 1);
    EXPECT_EQ(LevelStars::first_not_won(store), 2);
    store.set_int("Level_Stars_2", -3);
    EXPECT_EQ(LevelStars::first_not_won(store), 2);
    for (int level = 1; level <= 10; ++level) store.set_int(LevelStars::key(level), 1);
    // 0 is no level number, so it can stand for all ten being won.
    EXPECT_EQ(LevelStars::first_not_won(store), 0);
}

TEST(SpinWheelWait, AStoredWaitOutsideTenMinutesReadsAsTheNearestEnd) {
    struct Case {
        std::int32_t stored;
        std::int32_t read;
    };
    for (const Case c : {Case{0, 0}, Case{250, 250}, Case{600, 600}, Case{601, 600}, Case{-5, 0}, Case{kTop, 600},
                         Case{kBottom, 0}}) {
        platform::MemoryStore store;
        store.set_int("Spin_Wheel_Wait", c.stored);
        EXPECT_EQ(SpinWheelWait::read(store), c.read) << c.stored;
    }
    platform::MemoryStore store;
    // Writing clamps as well as reading, so the raw stored value is checked here.
    SpinWheelWait::write(store, 9000);
    EXPECT_EQ(store.get_int("Spin_Wheel_Wait"), 600);
    SpinWheelWait::write(store, -1);
    EXPECT_EQ(store.get_int("Spin_Wheel_Wait"), 0);
}

}  // namespace
