#pragma once

#include "platform/core/Component.h"
#include "platform/store/KeptCountdown.h"

// Counts the play in the park toward the prize wheel's next paid spin: game
// time here takes the stored wait down. It is written every half minute of
// play, when it runs out and when the park ends or the app pauses or quits,
// so a killed game loses at most half a minute of the count.
class Spin_Wheel_Clock : public platform::Component {
public:
    static constexpr Phases kPhases = Phases::Update;

    Spin_Wheel_Clock();

    void start() override;
    void update() override;
    void on_destroy() override;
    void on_application_pause(bool paused) override;
    void on_application_quit() override;

    double remaining() const { return wait_.remaining(); }

private:
    void keep();

    platform::KeptCountdown wait_;
    bool started_ = false;
};
