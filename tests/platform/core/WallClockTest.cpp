#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "TestWorld.h"
#include "platform/core/Engine.h"
#include "platform/core/WallClock.h"

namespace {

using platform::LocalDate;
using platform::WallClock;

// Local times as the device reads them, whatever its time zone: read and
// written back alike, with the date they fall on.
TEST(WallClock, LocalTimesReadBackAsWritten) {
    struct Case {
        const char* text;
        std::int32_t date;
        int weekday;
    };
    for (const Case c : {Case{"2024-05-06T09:30", 20240506, 1}, Case{"2024-05-04 23:59:59", 20240504, 6},
                         Case{"2024-02-29T00:00", 20240229, 4}, Case{"2023-12-31T12:00:05", 20231231, 0}}) {
        SCOPED_TRACE(c.text);
        const std::optional<std::int64_t> seconds = WallClock::parse_local(c.text);
        ASSERT_TRUE(seconds.has_value());
        const LocalDate date = WallClock::local_date(*seconds);
        EXPECT_EQ(date.number(), c.date);
        EXPECT_EQ(date.weekday, c.weekday);
        EXPECT_EQ(LocalDate::from_number(c.date).weekday, c.weekday);
        EXPECT_EQ(WallClock::parse_local(WallClock::format_local(*seconds)), seconds);
    }
}

TEST(WallClock, TextsThatAreNoLocalTimeAreRefused) {
    for (const char* text : {"", "2024-05-06", "2024-05-06T9:30", "2024-13-01T00:00", "2023-02-29T10:00",
                             "2024-04-31T10:00", "2024-05-06T24:00", "2024-05-06T10:60", "1969-12-31T23:00",
                             "2024/05/06T10:00", "2024-05-06T10:00:00Z"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(WallClock::parse_local(text).has_value());
    }
}

// Set, the clock runs on with the engine's real frame time, not its game
// time: a stopped game (time scale 0) still lets the day go by.
TEST(WallClock, ASetClockRunsOnWithTheFrames) {
    TestWorld world;
    platform::Engine& engine = world.engine();
    EXPECT_FALSE(engine.wall_clock().is_set());
    const std::int64_t monday = *WallClock::parse_local("2024-05-06T23:59:00");
    engine.wall_clock().set(monday);
    engine.time().set_time_scale(0.0f);
    for (int i = 0; i < 30 * 60; ++i) engine.frame(TestWorld::kFrame);
    EXPECT_NEAR(static_cast<double>(engine.wall_clock().now() - monday), 30.0, 1.0);
    for (int i = 0; i < 31 * 60; ++i) engine.frame(TestWorld::kFrame);
    EXPECT_EQ(engine.wall_clock().today().number(), 20240507);
    engine.wall_clock().follow_system();
    EXPECT_FALSE(engine.wall_clock().is_set());
}

}  // namespace
