#include "gameplay/Play_Time_Clock.h"

#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "services/CustomAnalytics.h"
#include "state/PlayTime.h"
#include "state/SceneNames.h"

namespace {

constexpr double kSecondsAMinute = 60.0;
// How often the wall clock is asked whether a new day has begun, in seconds of play.
constexpr double kDayLookEverySeconds = 1.0;

}  // namespace

void Play_Time_Clock::start() {
    Warning->set_active(false);
    // With no reminder chosen the day is not kept: the minutes are still told.
    keeping_ = PlayTime::any_reminder(engine().store());
    // The day's play so far is read before this clock writes any.
    if (keeping_) look_at_the_day();
    started_ = true;
    next_minute_ = (std::floor(played_ / kSecondsAMinute) + 1.0) * kSecondsAMinute;
}

void Play_Time_Clock::update() {
    if (warning_until_ >= 0.0 && time().unscaled_time() >= warning_until_) {
        Warning->set_active(false);
        warning_until_ = -1.0;
    }
    if (break_asked_) return;
    played_ += time().delta_time();
    while (played_ >= next_minute_) {
        CustomAnalytics::logDesignEvent(kMinuteEvent);
        next_minute_ += kSecondsAMinute;
    }
    if (!keeping_) return;
    if (played_ - stored_at_ >= kStoreEverySeconds) keep();
    if (played_ >= next_day_look_) look_at_the_day();
    if (!allowed_) return;
    if (played_ >= *allowed_) {
        take_a_break();
    } else if (played_ >= *allowed_ - PlayTime::kWarningSeconds && !warned_) {
        show_warning();
    }
}

void Play_Time_Clock::on_destroy() { keep(); }
void Play_Time_Clock::on_application_pause(bool) { keep(); }
void Play_Time_Clock::on_application_quit() { keep(); }

// A new day forgets the play of the last; a day already at its end sends
// the child on to the break at once. What this clock counted so far is
// written first, to the day it belongs to.
void Play_Time_Clock::look_at_the_day() {
    next_day_look_ = played_ + kDayLookEverySeconds;
    keep();
    platform::KeyValueStore& store = engine().store();
    if (PlayTime::roll_day(store, engine().wall_clock().now())) {
        played_ = 0.0;
        stored_at_ = 0.0;
        next_minute_ = kSecondsAMinute;
        warned_ = false;
    } else {
        played_ = std::max(played_, static_cast<double>(PlayTime::today(store).played));
    }
    const PlayTime::Day day = PlayTime::today(store);
    allowed_ = day.allowed;
    if (day.break_due()) {
        take_a_break();
    } else if (day.warning_due() && !warned_) {
        show_warning();
    }
}

void Play_Time_Clock::show_warning() {
    warned_ = true;
    Warning->set_active(true);
    warning_until_ = time().unscaled_time() + kWarningShownSeconds;
    platform::log_plain("Two more minutes!");
}

void Play_Time_Clock::take_a_break() {
    if (break_asked_) return;
    break_asked_ = true;
    keep();
    platform::log_plain("Time for a break: " + std::to_string(PlayTime::today(engine().store()).played / 60) +
                        " minutes of play today");
    engine().scenes().load_scene(SceneNames::Break_Time);
}

void Play_Time_Clock::keep() {
    if (!started_ || !keeping_) return;
    const auto whole = static_cast<std::int32_t>(std::floor(played_));
    platform::KeyValueStore& store = engine().store();
    if (PlayTime::today(store).played != whole) PlayTime::set_played(store, whole);
    stored_at_ = played_;
}
