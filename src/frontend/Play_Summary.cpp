/*
 * Boils kept analytics events down to a few figures and words them as four lines. The read step
 * makes two queries, one for recent minutes and one for level wins of any age, joins the results
 * and hands them to the counting step, which relies on no order among them. A failed query leaves
 * an empty summary rather than an error for the caller.
 */
#include "frontend/Play_Summary.h"

#include <exception>
#include <set>

#include "platform/core/Log.h"
#include "state/LevelStars.h"

namespace {

std::string minutes_words(std::int32_t minutes) {
    return std::to_string(minutes) + (minutes == 1 ? " minute" : " minutes");
}

}  // namespace

Play_Summary Play_Summary::from(const std::vector<platform::AnalyticsService::KeptEvent>& events, std::int64_t now) {
    Play_Summary out;
    const std::int64_t today = platform::WallClock::local_date(now).days();
    std::set<std::string> levels;
    std::optional<std::int64_t> last;
    for (const auto& event : events) {
        if (event.name == kMinuteEvent) {
            // Whole calendar days, not spans of 24 hours: an event at 23:59 yesterday gives 1 just
            // after midnight. Values 0 to 6 count for the week, 7 does not, and a negative one
            // (the clock was set back) counts for neither total.
            const std::int64_t ago = today - platform::WallClock::local_date(event.time).days();
            if (ago == 0) ++out.minutes_today;
            if (ago >= 0 && ago < 7) ++out.minutes_week;
            if (!last || event.time > *last) last = event.time;
        } else if (event.name.starts_with(kLevelWonPrefix) && event.name.size() > std::string(kLevelWonPrefix).size()) {
            // The set keeps one entry per name, so winning the same level three times adds 1.
            levels.insert(event.name);
        }
    }
    out.levels_won = static_cast<std::int32_t>(levels.size());
    if (last) out.last_play = platform::WallClock::local_date(*last);
    return out;
}

Play_Summary Play_Summary::read(platform::AnalyticsService& analytics, std::int64_t now) {
    std::vector<platform::AnalyticsService::KeptEvent> events;
    try {
        events = analytics.kept_events({kMinuteEvent}, now - kLookBackSeconds);
        auto won = analytics.kept_events({kLevelWonPrefix}, 0);
        events.insert(events.end(), won.begin(), won.end());
    } catch (const std::exception& error) {
        platform::log_plain(std::string("Summary of play: the analytics file cannot be read: ") + error.what());
        // If the second query throws, the minutes are already in the list; clearing it avoids a
        // summary with minutes but no wins.
        events.clear();
    }
    return from(events, now);
}

std::array<std::string, 4> Play_Summary::lines() const {
    return {"Today: " + minutes_words(minutes_today),
            "Last 7 days: " + minutes_words(minutes_week),
            "Levels won: " + std::to_string(levels_won) + " of " + std::to_string(LevelStars::kLevels),
            "Last played: " + (last_play ? last_play->text() : std::string("not yet"))};
}
