#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
}

// Counts the play in the park toward the day's reminder a grown-up set
// (PlayTime): game time here adds to the day's play, as it takes the prize
// wheel's wait down. Two minutes before the day's time is reached it shows
// the gentle "Two more minutes!", so a level under way can be finished; when
// the time is reached it ends the ride or level for the break screen. The
// count is stored every half minute of play and when the park ends or the
// app pauses or quits. Each whole minute of play is also an analytics event
// ("play_minute"), which the grown-ups' summary of play counts. With no
// reminder chosen nothing of the day is stored.
class Play_Time_Clock : public platform::Component {
public:
    static constexpr Phases kPhases = Phases::Update;
    static constexpr double kStoreEverySeconds = 30.0;
    // How long "Two more minutes!" stays up, in real seconds.
    static constexpr double kWarningShownSeconds = 6.0;
    static constexpr const char* kMinuteEvent = "play_minute";

    // The "Two more minutes!" note, hidden until it is due.
    platform::Ref<platform::GameObject> Warning{this, "Warning"};

    void start() override;
    void update() override;
    void on_destroy() override;
    void on_application_pause(bool paused) override;
    void on_application_quit() override;

    // Seconds played on the day counted, as this clock counts them now.
    double played() const { return played_; }
    bool break_asked() const { return break_asked_; }

private:
    void look_at_the_day();
    void show_warning();
    void take_a_break();
    void keep();

    double played_ = 0.0;
    std::optional<std::int32_t> allowed_;  // the day's seconds of play, as last looked at
    double stored_at_ = 0.0;  // the play written last
    double next_minute_ = 0.0;
    double next_day_look_ = 0.0;
    double warning_until_ = -1.0;  // on the unscaled clock
    bool started_ = false;
    bool keeping_ = false;  // a reminder is chosen: the day's play is kept
    bool warned_ = false;
    bool break_asked_ = false;
};
