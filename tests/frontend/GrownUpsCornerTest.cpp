// The grown-ups' corner on the game's own scenes: the fresh start asks twice,
// clears the play's progress and keeps the settings, in one write that a
// kill leaves whole or undone; and the summary of play, from the events the
// device keeps.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FrontWorld.h"
#include "KillPoints.h"
#include "TempDir.h"
#include "frontend/Play_Summary.h"
#include "platform/core/GameObject.h"
#include "platform/core/WallClock.h"
#include "platform/store/SqliteStore.h"
#include "platform/ui/Text.h"

namespace {

namespace fs = std::filesystem;
using Entries = platform::KeyValueStore::Entries;

// Progress of a child who has played a while, and a grown-up's settings.
const Entries kPlayed = {
    {"Car1", 1},           {"Gun0", 1},           {"Gun2", 1},          {"LevelNumber", 6},
    {"Level_Stars_1", 3},  {"Level_Stars_2", 1},  {"Level_To_Load", 10}, {"Mission_Paid_1_horse", 1},
    {"Selected_Item", 2},  {"Spin_Wheel_Count", 4}, {"Spin_Wheel_Wait", 420}, {"TotalEarning", 730},
};
const Entries kSettings = {
    {"House_Ads_Off", 1}, {"Music_Volume", 2},  {"Quality_Integer", 4}, {"Reminder_School", 30},
    {"Selected_Gun", 5},  {"Sound_Value", 1},   {"chooser", 3},
};

Entries sorted(Entries entries) {
    std::sort(entries.begin(), entries.end());
    return entries;
}

TEST(GrownUpsCorner, AFreshStartAsksTwiceAndKeepsTheSettings) {
    FrontWorld world;
    for (const auto& [key, value] : kPlayed) world.set_store(key, value);
    for (const auto& [key, value] : kSettings) world.set_store(key, value);
    const Entries before = world.engine().store().entries();
    world.load("Grown_Ups");
    world.frames(1);

    // "No" at either question keeps everything.
    for (const char* no : {"Fresh_Start_Panel/Fresh_Start_No", "Fresh_Start_Sure_Panel/Fresh_Start_No"}) {
        SCOPED_TRACE(no);
        ASSERT_TRUE(world.press("Fresh_Start_Pressed"));
        EXPECT_TRUE(world.active("Fresh_Start_Panel"));
        if (std::string(no).starts_with("Fresh_Start_Sure_Panel")) {
            ASSERT_TRUE(world.press("Fresh_Start_Sure"));
            EXPECT_FALSE(world.active("Fresh_Start_Panel"));
            EXPECT_TRUE(world.active("Fresh_Start_Sure_Panel"));
        }
        ASSERT_TRUE(world.press(no));
        EXPECT_FALSE(world.active("Fresh_Start_Panel"));
        EXPECT_FALSE(world.active("Fresh_Start_Sure_Panel"));
        EXPECT_EQ(world.engine().store().entries(), before);
    }

    ASSERT_TRUE(world.press("Fresh_Start_Pressed"));
    ASSERT_TRUE(world.press("Fresh_Start_Sure"));
    ASSERT_TRUE(world.press("Fresh_Start_Yes"));
    EXPECT_EQ(world.engine().store().entries(), sorted(kSettings));
    EXPECT_EQ(world.obj("Fresh_Start_Note").get_component<platform::Text>()->text,
              "Done: a fresh start. The settings stay.");
    EXPECT_FALSE(world.active("Fresh_Start_Sure_Panel"));
}

TEST(GrownUpsCorner, AKilledFreshStartLeavesAllTheProgressOrNone) {
    TempDir temp;
    {
        auto store = platform::SqliteStore::open(temp / "pristine");
        for (const auto& [key, value] : kPlayed) store->set_int(key, value);
        for (const auto& [key, value] : kSettings) store->set_int(key, value);
    }
    std::unique_ptr<FrontWorld> world;
    const kill_points::StoreKills kills = kill_points::kill_store_change(
        temp / "pristine", temp / "data",
        [&](std::unique_ptr<platform::SqliteStore> store) {
            world = std::make_unique<FrontWorld>();
            world->engine().set_store(std::move(store));
            world->load("Grown_Ups");
            world->frames(1);
            world->press("Fresh_Start_Pressed");
            world->press("Fresh_Start_Sure");
        },
        [&] { world->press("Fresh_Start_Yes"); });
    EXPECT_EQ(kills.after, sorted(kSettings));
    EXPECT_TRUE(kills.start_errors.empty()) << kills.start_errors.front();
    EXPECT_GE(kills.at_kills.size(), 2u) << "too few kill points to cut the change";
    for (std::size_t i = 0; i < kills.at_kills.size(); ++i) {
        EXPECT_TRUE(kills.at_kills[i] == kills.before || kills.at_kills[i] == kills.after)
            << "kill point " << i + 1 << " left a part of the fresh start";
    }
    EXPECT_EQ(kills.at_kills.back(), kills.after);
}

std::int64_t at(const char* local) { return *platform::WallClock::parse_local(local); }

// Minutes by the device's calendar days, the different levels won (ever),
// and the day of the last minute of play.
TEST(PlaySummary, CountsTheKeptEventsByLocalDay) {
    using Event = platform::AnalyticsService::KeptEvent;
    const std::vector<Event> events = {
        {"play_minute", at("2024-04-29T10:00")},             // eight days before: not in the week
        {"play_minute", at("2024-04-30T23:59")},             // six days before
        {"play_minute", at("2024-05-05T08:00")},             // yesterday
        {"play_minute", at("2024-05-06T00:00")},             // today, from its first second
        {"play_minute", at("2024-05-06T09:00")},             //
        {"level_completed_Level_3", at("2024-04-01T10:00")},  // long ago: still won
        {"level_completed_Level_3", at("2024-05-06T09:00")},  // the same level again
        {"level_completed_Level_10", at("2024-05-06T09:05")},
        {"level_completed_Level_", at("2024-05-06T09:06")},   // no level: not counted
        {"play_minute", at("2024-05-07T10:00")},             // a clock that runs ahead of now
    };
    const Play_Summary summary = Play_Summary::from(events, at("2024-05-06T12:00"));
    EXPECT_EQ(summary.minutes_today, 2);
    EXPECT_EQ(summary.minutes_week, 4);
    EXPECT_EQ(summary.levels_won, 2);
    ASSERT_TRUE(summary.last_play.has_value());
    EXPECT_EQ(summary.last_play->number(), 20240507);
    EXPECT_EQ(summary.lines()[2], "Levels won: 2 of 10");

    const Play_Summary none = Play_Summary::from({}, at("2024-05-06T12:00"));
    EXPECT_EQ(none.lines(), (std::array<std::string, 4>{"Today: 0 minutes", "Last 7 days: 0 minutes",
                                                        "Levels won: 0 of 10", "Last played: not yet"}));
    EXPECT_EQ(Play_Summary::from({{"play_minute", at("2024-05-06T09:00")}}, at("2024-05-06T12:00")).lines()[0],
              "Today: 1 minute");
}

}  // namespace
