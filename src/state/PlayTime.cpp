/*
 * Holds a day's play against the minutes chosen for its kind of day, with all state in the store.
 * roll_day begins a day when one is due, set_played records its seconds, and today gathers the
 * stored values into a Day, whose date picks the school or weekend choice. grant_more raises the
 * limit until the next roll clears it.
 */
#include "state/PlayTime.h"

#include <algorithm>
#include <limits>

#include "platform/core/WallClock.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/StoreChange.h"
#include "state/StoredKeys.h"

namespace PlayTime {
namespace {

constexpr std::int64_t kSecondsAMinute = 60;

std::int32_t clamp_to_int32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

bool is_choice(std::int32_t minutes) {
    return std::find(kChoices.begin(), kChoices.end(), minutes) != kChoices.end();
}

const char* key_for(bool weekend) { return weekend ? StoredKeys::Reminder_Weekend : StoredKeys::Reminder_School; }

}  // namespace

std::int32_t chosen_minutes(const platform::KeyValueStore& store, bool weekend) {
    const std::int32_t stored = store.get_int(key_for(weekend));
    return is_choice(stored) ? stored : 0;
}

bool choose(platform::KeyValueStore& store, bool weekend, std::int32_t minutes) {
    if (!is_choice(minutes)) return false;
    store.set_int(key_for(weekend), minutes);
    return true;
}

bool any_reminder(const platform::KeyValueStore& store) {
    return chosen_minutes(store, false) > 0 || chosen_minutes(store, true) > 0;
}

bool roll_day(platform::KeyValueStore& store, std::int64_t now) {
    const std::int32_t date = platform::WallClock::local_date(now).number();
    const std::int32_t counted = store.get_int(StoredKeys::Play_Day);
    // Minutes, because seconds since 1970 outgrow 32 bits in 2038, while minutes fit for some four
    // thousand years.
    const std::int64_t now_minute = now / kSecondsAMinute;
    const std::int64_t began = store.get_int(StoredKeys::Play_Day_Began);
    // A counted date of 0 means no day yet: this check and the next two are passed over and the
    // first day begins at once.
    if (counted != 0 && date == counted) return false;
    if (counted != 0 && now_minute < began) {
        // The clock went back past the day's beginning: the day's 20 hours
        // count from here.
        store.set_int(StoredKeys::Play_Day_Began, clamp_to_int32(now_minute));
        return false;
    }
    // A day begun at 23:50 does not end at midnight, 10 minutes in, but can from 19:50 the next
    // evening, 1200 minutes in.
    if (counted != 0 && (now_minute - began) * kSecondsAMinute < kShortestDaySeconds) return false;
    // All together, so that a day is never half begun (old play on a new day).
    platform::StoreChange change(store);
    change.set_int(StoredKeys::Play_Seconds, 0);
    change.set_int(StoredKeys::Play_Until, 0);
    change.set_int(StoredKeys::Play_Day_Began, clamp_to_int32(now_minute));
    change.set_int(StoredKeys::Play_Day, date);
    change.commit();
    return true;
}

std::optional<std::int32_t> Day::left() const {
    if (!allowed) return std::nullopt;
    // Play beyond the limit leaves 0, not a negative number.
    return std::max(0, *allowed - played);
}

Day today(const platform::KeyValueStore& store) {
    Day day;
    day.date = store.get_int(StoredKeys::Play_Day);
    day.weekend = day.date != 0 && (weekday_of(day.date) == 0 || weekday_of(day.date) == 6);
    day.played = std::max(0, store.get_int(StoredKeys::Play_Seconds));
    const std::int32_t minutes = chosen_minutes(store, day.weekend);
    if (minutes > 0) {
        const std::int32_t until = store.get_int(StoredKeys::Play_Until);
        // With 30 minutes chosen and a grant at 2400 seconds played, the limit is max(1800, 3300)
        // = 3300. With the reminder off, a stored grant has no effect.
        day.allowed = std::max(minutes * static_cast<std::int32_t>(kSecondsAMinute), until);
    }
    return day;
}

void set_played(platform::KeyValueStore& store, std::int32_t seconds) {
    store.set_int(StoredKeys::Play_Seconds, std::max(0, seconds));
}

void grant_more(platform::KeyValueStore& store) {
    const std::int64_t played = std::max(0, store.get_int(StoredKeys::Play_Seconds));
    // Counted from the play so far, not added to the old limit: two grants in a row without play
    // between them give 15 minutes, not 30.
    store.set_int(StoredKeys::Play_Until, clamp_to_int32(played + kMoreSeconds));
}

int weekday_of(std::int32_t date) { return platform::LocalDate::from_number(date).weekday; }

}  // namespace PlayTime
