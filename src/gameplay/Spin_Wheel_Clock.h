#pragma once

#include "platform/core/Component.h"

// Counts the play in the park toward the prize wheel's next paid spin: game
// time here takes the stored wait down. It is written every half minute of
// play, when it runs out and when the park ends or the app pauses or quits,
// so a killed game loses at most half a minute of the count.
class Spin_Wheel_Clock : public platform::Component {
public:
    static constexpr Phases kPhases = Phases::Update;
    static constexpr float kStoreEverySeconds = 30.0f;

    void start() override;
    void update() override;
    void on_destroy() override;
    void on_application_pause(bool paused) override;
    void on_application_quit() override;

    double remaining() const { return remaining_; }

private:
    void store_if_changed();

    double remaining_ = 0.0;
    int stored_ = 0;
    bool started_ = false;
};
