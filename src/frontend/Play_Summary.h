#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/WallClock.h"
#include "platform/services/AnalyticsService.h"

// What the grown-ups' corner tells of the play, from the events the game's
// own analytics file keeps on the device (nothing else is asked, nothing is
// sent): minutes in the park today and over the last seven days, the
// different levels won, and the day of the last play, all by the device's
// local calendar.
struct Play_Summary {
    static constexpr const char* kMinuteEvent = "play_minute";
    static constexpr const char* kLevelWonPrefix = "level_completed_Level_";
    // How far back the minutes are looked for: the seven local days and a
    // day more for any time zone.
    static constexpr std::int64_t kLookBackSeconds = 8 * 24 * 60 * 60;

    std::int32_t minutes_today = 0;
    std::int32_t minutes_week = 0;  // today and the six days before it
    std::int32_t levels_won = 0;
    std::optional<platform::LocalDate> last_play;

    // From kept events (any order) as of `now` (seconds since 1970 UTC).
    static Play_Summary from(const std::vector<platform::AnalyticsService::KeptEvent>& events, std::int64_t now);
    // Asks the service for what it keeps; a service that fails gives none.
    static Play_Summary read(platform::AnalyticsService& analytics, std::int64_t now);
    // The corner's four lines: today, the last seven days, levels won, the last play.
    std::array<std::string, 4> lines() const;
};
