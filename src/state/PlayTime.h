#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace platform {
class KeyValueStore;
}

// The daily play-time reminder a grown-up sets: how much play in the park a
// day may have, counted on the device's own calendar, and what is left of it.
//
// A day is the device's local date, but a new one begins only when the date
// differs from the day counted and at least 20 hours of the wall clock have
// gone since that day began, so a clock moved back and forth gives no extra
// days. A clock that reads earlier than the day began counts the 20 hours
// from what it reads now: it gives no new day at once, and is never stuck.
namespace PlayTime {

// Minutes a day, off first.
inline constexpr std::array<std::int32_t, 5> kChoices = {0, 15, 30, 45, 60};
// "Two more minutes!" comes this long before the time is reached.
inline constexpr std::int32_t kWarningSeconds = 120;
// What a grown-up's answer at the break gives.
inline constexpr std::int32_t kMoreSeconds = 15 * 60;
inline constexpr std::int64_t kShortestDaySeconds = 20 * 60 * 60;

// The choice for school days (Monday to Friday) or the weekend, in
// minutes; 0 (off) for anything stored that is not one of the choices.
std::int32_t chosen_minutes(const platform::KeyValueStore& store, bool weekend);
// A value that is not one of the choices is refused (false).
bool choose(platform::KeyValueStore& store, bool weekend, std::int32_t minutes);

// Whether a reminder is chosen for either kind of day. With none, nothing
// of the day is kept: the count starts when a grown-up chooses one.
bool any_reminder(const platform::KeyValueStore& store);

// Starts a new day when one is due at `now` (seconds since 1970 UTC): the
// day, when it began and no play on it, written together. True when it did.
bool roll_day(platform::KeyValueStore& store, std::int64_t now);

// The day counted, from the store.
struct Day {
    std::int32_t date = 0;     // 20240506; 0 before the first
    bool weekend = false;      // of that date
    std::int32_t played = 0;   // seconds of play in the park
    // Seconds of play the day may have, or none with the reminder off.
    std::optional<std::int32_t> allowed;

    bool warning_due() const { return allowed && played >= *allowed - kWarningSeconds && played < *allowed; }
    bool break_due() const { return allowed && played >= *allowed; }
    // Seconds of play still to go, none with the reminder off.
    std::optional<std::int32_t> left() const;
};
Day today(const platform::KeyValueStore& store);

// Stores the seconds played on the day counted (never below 0).
void set_played(platform::KeyValueStore& store, std::int32_t seconds);
// A grown-up gives 15 more minutes from the play so far.
void grant_more(platform::KeyValueStore& store);

// 0 Sunday .. 6 Saturday for a date written 20240506; the proleptic
// Gregorian calendar, no time zone involved.
int weekday_of(std::int32_t date);

}  // namespace PlayTime
