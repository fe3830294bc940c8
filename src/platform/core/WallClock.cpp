/*
 * Converts between seconds since 1970 UTC, local calendar dates and text, and supplies the current
 * time. now reads the system clock unless set has stored a starting value, in which case it adds
 * the unscaled engine time passed since then. Local conversions go through the C library and so
 * depend on the device's time zone, while day counts and weekdays from a date number are plain
 * integer arithmetic.
 */
#include "platform/core/WallClock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/core/Time.h"

namespace platform {
namespace {

// The reader of a whole number of exactly `digits` digits at `at`.
bool digits_at(std::string_view text, std::size_t at, std::size_t digits, int& out) {
    // out is written only when the full run of digits is there; signs and blanks are refused.
    if (at + digits > text.size()) return false;
    int value = 0;
    for (std::size_t i = at; i < at + digits; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    out = value;
    return true;
}

// localtime_r fills the caller's own struct instead of the static one localtime shares.
std::tm local_tm(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

}  // namespace

std::string LocalDate::text() const {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", year, month, day);
    return buffer;
}

std::int64_t LocalDate::days_from_civil(int year, int month, int day) {
    // The civil-calendar count: years begin in March, so the leap day is last.
    const int y = year - (month <= 2 ? 1 : 0);
    // The -399 makes the division round down for negative years: -1 falls in era -1 as year 399.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    // Days since the first of March: for 6 May the month index is 2, so (306 + 2) / 5 = 61 days of
    // March and April, plus 5, gives 66.
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 Gregorian years have 146097 days; 719468 is the count from 1 March of year 0 to
    // 1970-01-01, which therefore comes out as 0.
    return static_cast<std::int64_t>(era) * 146097 + doe - 719468;
}

LocalDate LocalDate::from_number(std::int32_t number) {
    LocalDate date{number / 10000, (number / 100) % 100, number % 100, 0};
    const std::int64_t weekday = (date.days() + 4) % 7;  // 1970-01-01 was a Thursday
    // The remainder keeps the sign of the day count, so dates before 1970 can need the 7:
    // 1969-12-27 is day -5, giving -1 and then 6, a Saturday.
    date.weekday = static_cast<int>(weekday < 0 ? weekday + 7 : weekday);
    return date;
}

std::int64_t WallClock::now() const {
    // Unscaled time keeps a set clock running while the time scale is 0. Part seconds are dropped:
    // set at 10.0 and read at 12.9, it has moved on by 2.
    if (set_to_) return *set_to_ + static_cast<std::int64_t>(std::floor(time_.unscaled_time() - set_at_));
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void WallClock::set(std::int64_t seconds) {
    set_to_ = seconds;
    set_at_ = time_.unscaled_time();
}

void WallClock::follow_system() { set_to_.reset(); }

LocalDate WallClock::local_date(std::int64_t seconds) {
    const std::tm t = local_tm(seconds);
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_wday};
}

std::optional<std::int64_t> WallClock::parse_local(std::string_view text) {
    // 2024-05-06T09:30 or 2024-05-06T09:30:15
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The length is tested first, which keeps the fixed positions after it inside the text.
    const bool shape = (text.size() == 16 || text.size() == 19) && text[4] == '-' && text[7] == '-' &&
                       (text[10] == 'T' || text[10] == ' ') && text[13] == ':' &&
                       (text.size() == 16 || text[16] == ':');
    if (!shape || !digits_at(text, 0, 4, year) || !digits_at(text, 5, 2, month) || !digits_at(text, 8, 2, day) ||
        !digits_at(text, 11, 2, hour) || !digits_at(text, 14, 2, minute) ||
        (text.size() == 19 && !digits_at(text, 17, 2, second))) {
        return std::nullopt;
    }
    // Day 31 passes here for every month; the check after mktime catches the short ones.
    if (year < 1970 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // Leaves it to mktime to work out whether daylight saving holds on that date.
    t.tm_isdst = -1;
    const std::time_t made = std::mktime(&t);
    if (made == static_cast<std::time_t>(-1)) return std::nullopt;
    // mktime moves a day that does not exist on to the next month.
    if (t.tm_mday != day || t.tm_mon != month - 1) return std::nullopt;
    return static_cast<std::int64_t>(made);
}

// The text carries no zone offset, so a time in the hour repeated when daylight saving ends may
// not read back as the same second.
std::string WallClock::format_local(std::int64_t seconds) {
    const std::tm t = local_tm(seconds);
    char buffer[80];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec);
    return buffer;
}

}  // namespace platform
