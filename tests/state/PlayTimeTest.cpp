#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/core/WallClock.h"
#include "platform/store/MemoryStore.h"
#include "state/PlayTime.h"
#include "state/StoredKeys.h"

namespace {

std::int64_t at(const char* local) { return *platform::WallClock::parse_local(local); }

// What a new day needs: another date than the day counted, and 20 hours of
// the clock since that day began. A clock set back gives none, and counts
// the 20 hours from where it then reads.
TEST(PlayTime, ANewDayNeedsAnotherDateAndTwentyHours) {
    struct Case {
        const char* name;
        const char* then;  // after a day that began on Monday 2024-05-06 at 18:00
        bool new_day;
    };
    for (const Case c : {
             Case{"later the same evening", "2024-05-06T23:59", false},
             Case{"the next morning, 12 hours on", "2024-05-07T06:00", false},
             Case{"the next day, 20 hours on", "2024-05-07T14:00", true},
             Case{"a week on", "2024-05-13T09:00", true},
             Case{"the clock set back a day", "2024-05-05T18:00", false},
             Case{"the clock set back a year", "2023-05-06T18:00", false},
         }) {
        SCOPED_TRACE(c.name);
        platform::MemoryStore store;
        ASSERT_TRUE(PlayTime::roll_day(store, at("2024-05-06T18:00")));
        PlayTime::set_played(store, 600);
        PlayTime::grant_more(store);
        EXPECT_EQ(PlayTime::roll_day(store, at(c.then)), c.new_day);
        const PlayTime::Day day = PlayTime::today(store);
        EXPECT_EQ(day.date, c.new_day ? platform::WallClock::local_date(at(c.then)).number() : 20240506);
        EXPECT_EQ(day.played, c.new_day ? 0 : 600);
        EXPECT_EQ(store.get_int(StoredKeys::Play_Until), c.new_day ? 0 : 1500);
    }
}

// A clock set back is never stuck there: twenty hours of it later, on
// another date, the day is new.
TEST(PlayTime, AClockSetBackCountsTheTwentyHoursFromWhereItReads) {
    platform::MemoryStore store;
    PlayTime::roll_day(store, at("2024-05-06T18:00"));
    EXPECT_FALSE(PlayTime::roll_day(store, at("2023-01-01T10:00")));
    EXPECT_FALSE(PlayTime::roll_day(store, at("2023-01-02T05:00")));
    EXPECT_TRUE(PlayTime::roll_day(store, at("2023-01-02T06:00")));
    EXPECT_EQ(PlayTime::today(store).date, 20230102);
}

// The day's time by the kind of day counted, the warning two minutes before
// it, a grown-up's 15 minutes from the play so far, and choices that are
// none of the five read as off.
TEST(PlayTime, TheDaysTimeComesFromItsKindOfDay) {
    struct Case {
        const char* name;
        const char* day;
        std::int32_t school, weekend, played;
        std::optional<std::int32_t> allowed;
        bool warning, due;
    };
    for (const Case c : {
             Case{"a Monday, off", "2024-05-06T10:00", 0, 15, 5000, std::nullopt, false, false},
             Case{"a Monday, fifteen", "2024-05-06T10:00", 15, 60, 779, 900, false, false},
             Case{"a Friday at thirteen minutes", "2024-05-10T10:00", 15, 60, 780, 900, true, false},
             Case{"a Saturday takes the weekend's", "2024-05-04T10:00", 60, 15, 900, 900, false, true},
             Case{"a Sunday, sixty", "2024-05-05T10:00", 15, 60, 3500, 3600, true, false},
             Case{"a stored 20 is no choice", "2024-05-06T10:00", 20, 60, 5000, std::nullopt, false, false},
         }) {
        SCOPED_TRACE(c.name);
        platform::MemoryStore store;
        store.set_int(StoredKeys::Reminder_School, c.school);
        store.set_int(StoredKeys::Reminder_Weekend, c.weekend);
        PlayTime::roll_day(store, at(c.day));
        PlayTime::set_played(store, c.played);
        const PlayTime::Day day = PlayTime::today(store);
        EXPECT_EQ(day.allowed, c.allowed);
        EXPECT_EQ(day.warning_due(), c.warning);
        EXPECT_EQ(day.break_due(), c.due);
    }
}

TEST(PlayTime, AGrownUpsFifteenMinutesCountFromThePlaySoFar) {
    platform::MemoryStore store;
    PlayTime::choose(store, false, 15);
    PlayTime::roll_day(store, at("2024-05-06T10:00"));
    PlayTime::set_played(store, 903);
    ASSERT_TRUE(PlayTime::today(store).break_due());
    PlayTime::grant_more(store);
    PlayTime::Day day = PlayTime::today(store);
    EXPECT_EQ(day.allowed, 903 + 900);
    EXPECT_FALSE(day.break_due());
    // Once: after them the break is due again, until another grant.
    PlayTime::set_played(store, 903 + 900);
    EXPECT_TRUE(PlayTime::today(store).break_due());
    // A longer choice of the day's than what was granted holds.
    PlayTime::choose(store, false, 60);
    EXPECT_EQ(PlayTime::today(store).allowed, 3600);
}

TEST(PlayTime, OnlyTheFiveChoicesAreTaken) {
    platform::MemoryStore store;
    for (std::int32_t minutes : PlayTime::kChoices) EXPECT_TRUE(PlayTime::choose(store, true, minutes));
    for (std::int32_t minutes : {-15, 1, 20, 90}) EXPECT_FALSE(PlayTime::choose(store, true, minutes));
    EXPECT_EQ(PlayTime::chosen_minutes(store, true), 60);
}

}  // namespace
