#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Time;

// A day of the device's own calendar, in its local time zone.
struct LocalDate {
    int year = 1970;
    int month = 1;    // 1..12
    int day = 1;      // 1..31
    int weekday = 4;  // 0 Sunday .. 6 Saturday

    // 20240506 for the sixth of May 2024: later days are larger numbers.
    std::int32_t number() const { return year * 10000 + month * 100 + day; }
    bool weekend() const { return weekday == 0 || weekday == 6; }
    // Days since 1970-01-01 in the proleptic Gregorian calendar, no time
    // zone involved: how far apart two dates are.
    std::int64_t days() const { return days_from_civil(year, month, day); }
    static std::int64_t days_from_civil(int year, int month, int day);
    // The date written 20240506, read back; its weekday counted from its days.
    static LocalDate from_number(std::int32_t number);
    // "2024-05-06".
    std::string text() const;
};

// The device's wall clock, for what a day is to the game (never for game
// time, which is Time's). Left alone it reads the system clock; set (by a
// test, a scenario or --clock) it starts where it was set and runs on with
// the engine's real frame time, so a run that plays fifteen minutes also
// moves the clock fifteen minutes, and no test waits on real time.
class WallClock {
public:
    explicit WallClock(const Time& time) : time_(time) {}

    // Seconds since 1970-01-01 00:00 UTC.
    std::int64_t now() const;
    LocalDate today() const { return local_date(now()); }

    // From now on the clock reads `seconds`, and runs on from there.
    void set(std::int64_t seconds);
    // Back to the system clock.
    void follow_system();
    bool is_set() const { return set_to_.has_value(); }

    static LocalDate local_date(std::int64_t seconds);
    // "YYYY-MM-DDTHH:MM" or "YYYY-MM-DDTHH:MM:SS" (or a blank for the T),
    // read as the device's local time; nothing for any other text or a
    // date that does not exist (the 30th of February).
    static std::optional<std::int64_t> parse_local(std::string_view text);
    // The same form back, to the second.
    static std::string format_local(std::int64_t seconds);

private:
    const Time& time_;
    std::optional<std::int64_t> set_to_;
    double set_at_ = 0.0;  // the engine's unscaled clock when it was set
};

}  // namespace platform
