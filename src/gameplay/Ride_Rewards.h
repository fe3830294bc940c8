#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/store/KeptCountdown.h"

class AudioIM;
class Coin_Pop;
class Mission;

// Free play's coins: each ride and each slide into the pool (the park's
// missions, collected by the controller) pays its coins, at most once per
// ride per minute of game time, so riding the same swing on and off earns
// no more than playing does. Each ride's minute is kept in the store
// ("Ride_Wait_" + its code) as the prize wheel's wait is, so neither a
// restart of the park nor one of the game pays again sooner.
class Ride_Rewards : public platform::Component {
public:
    static constexpr Phases kPhases = Phases::Update;
    platform::Ref<Coin_Pop> Pop{this, "Pop"};
    static constexpr std::int32_t kOncePerSeconds = 60;

    void start() override;
    void update() override;
    void on_destroy() override;
    void on_application_pause(bool paused) override;
    void on_application_quit() override;

private:
    struct Ride {
        Mission* mission;
        platform::KeptCountdown wait;
    };
    void reached(Ride& ride);
    void keep();

    std::vector<Ride> rides_;
    AudioIM* audio_ = nullptr;
};
