#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AudioIM;
class Coin_Pop;
class Mission;

// Free play's coins: each ride and each slide into the pool (the park's
// missions, collected by the controller) pays its coins, at most once per
// ride per minute of game time, so riding the same swing on and off earns
// no more than playing does.
class Ride_Rewards : public platform::Component {
public:
    static constexpr Phases kPhases = Phases::Update;
    platform::Ref<Coin_Pop> Pop{this, "Pop"};
    static constexpr double kOncePerSeconds = 60.0;

    void start() override;
    void update() override;

    // When each ride last paid, on the game clock; kept across loads of the
    // park, so a restart does not pay again sooner.
    static inline std::map<std::string, double> last_paid;
    static void reset_for_tests() { last_paid.clear(); }

private:
    void reached(const Mission& ride);

    std::vector<Mission*> rides_;
    AudioIM* audio_ = nullptr;
};
